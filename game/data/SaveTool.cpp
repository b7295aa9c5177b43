/*
 * Converts progress files between their enciphered form and readable JSON from the command line.
 * Run picks the direction from the argument count and the first word, and both directions need a
 * usable cipher configuration before they touch a file. Results go to out and complaints to err,
 * so decoded JSON can be redirected without warnings mixed in. Decoding still prints content the
 * game would refuse, while encoding stops at such content and writes only after the record has
 * been parsed and validated.
 */
#include "game/data/SaveTool.h"

#include "engine/core/Files.h"
#include "game/data/AES.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"

// args holds the words after the program name, so decode comes with 2 entries and encode with 3. A
// known command with the wrong number of words falls through to the usage text on err and code 2,
// while requested help goes to out with code 0.
int SaveTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage();
        return 0;
    }
    if (args.size() == 2 && args[0] == "decode") return Decode(args[1], out, err);
    if (args.size() == 3 && args[0] == "encode") return Encode(args[1], args[2], out, err);
    err << Usage();
    return 2;
}

const char* SaveTool::Usage() {
    return "usage: skivra-save decode FILE        print the progress JSON of a save file\n"
           "       skivra-save encode JSON OUT    write a progress JSON file as a save file\n";
}

namespace {

// The warnings of a read, as the tool prints them.
template <class Result>
void PrintWarnings(const Result& result, std::ostream& err) {
    for (const std::string& w : result.warnings) err << "skivra-save: " << w << "\n";
    // The list can hold fewer warnings than were counted: with 25 counted and 20 held, this
    // reports 5 more. The comparison also keeps the unsigned subtraction from wrapping.
    if (result.warningCount > result.warnings.size())
        err << "skivra-save: " << result.warningCount - result.warnings.size()
            << " more members could not be used\n";
}

bool CipherUsable(std::ostream& err) {
    if (AES::Settings().IsValid()) return true;
    err << "skivra-save: the cipher configuration is unusable\n";
    return false;
}

}  // namespace

int SaveTool::Decode(const std::string& file, std::ostream& out, std::ostream& err) {
    if (!CipherUsable(err)) return 1;
    const engine::TextReadResult read = engine::Files::ReadAllText(file);
    if (!read.ok()) {
        err << "skivra-save: " << read.message << "\n";
        return 1;
    }
    const std::optional<std::string> json = AES::Decipher(read.text, RecordFile::Password());
    if (!json) {
        err << "skivra-save: " << file << " is not an enciphered progress file\n";
        return 1;
    }
    // The text exactly as stored, even when the game would not accept all of it, so it can
    // be repaired by hand.
    out << *json << "\n";
    RecordFile::Json parsed;
    std::string problem;
    if (RecordFile::DecodeText(*json, false, parsed, problem) != RecordFile::Status::Loaded) {
        err << "skivra-save: the game would not read this progress: " << problem << "\n";
        // Still 0, because the JSON has been printed by now; the verdict on err is only additional
        // information.
        return 0;
    }
    const RecordFile::Result<Skivra::SaveData> result = RecordFile::Parse<Skivra::SaveData>(parsed);
    if (!result.record)
        err << "skivra-save: the game would not read this progress: " << result.problem << "\n";
    PrintWarnings(result, err);
    return 0;
}

int SaveTool::Encode(const std::string& jsonFile, const std::string& outFile, std::ostream& out,
                     std::ostream& err) {
    if (!CipherUsable(err)) return 1;
    const engine::TextReadResult read = engine::Files::ReadAllText(jsonFile);
    if (!read.ok()) {
        err << "skivra-save: " << read.message << "\n";
        return 1;
    }
    RecordFile::Json json;
    std::string problem;
    // The flag is false because the input is plain JSON; the Save below passes true to encipher
    // it.
    if (RecordFile::DecodeText(read.text, false, json, problem) != RecordFile::Status::Loaded) {
        err << "skivra-save: " << jsonFile << ": " << problem << "\n";
        return 1;
    }
    RecordFile::Result<Skivra::SaveData> result = RecordFile::Parse<Skivra::SaveData>(json);
    if (!result.record) {
        err << "skivra-save: " << jsonFile << ": " << result.problem << "\n";
        return 1;
    }
    PrintWarnings(result, err);
    Skivra::SaveData& record = *result.record;
    // Validate changes the record in place, so it has to run before Save for the corrected values
    // to reach the file.
    const std::vector<std::string> fixed = record.Validate();
    for (const std::string& name : fixed)
        err << "skivra-save: " << name << " was out of range and has been corrected\n";
    const engine::FileResult written = RecordFile::Save(outFile, record, true);
    if (!written) {
        err << "skivra-save: " << written.message << "\n";
        return 1;
    }
    out << "wrote " << outFile << "\n";
    return 0;
}
