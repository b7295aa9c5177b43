#pragma once

#include <ostream>
#include <string>
#include <vector>

// The progress-file tool for players (tools/skivra-save), on the same code as the game:
//   skivra-save decode FILE        prints the progress JSON held in a save file
//   skivra-save encode JSON OUT    writes the progress JSON as a save file
// Encoding reads the JSON exactly as the game reads a save file (members over the initial
// record, values brought back into range) and writes what the game would write.
class SaveTool {
public:
    // Returns the process exit code: 0 done, 1 the files could not be used, 2 a wrong
    // command line.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static int Decode(const std::string& file, std::ostream& out, std::ostream& err);
    static int Encode(const std::string& jsonFile, const std::string& outFile, std::ostream& out,
                      std::ostream& err);

    static const char* Usage();
};
