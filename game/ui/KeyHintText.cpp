/*
 * Replaces action names between percent signs with the name of the key bound to them. Fill scans
 * the text once from left to right, and KeyName picks the wording, trying the localisation table
 * first and falling back to KeyMapper::KeyText, so hints and the key-mapping panel agree on plain
 * names.
 */
#include "game/ui/KeyHintText.h"

#include "engine/input/ControllerButtons.h"
#include "engine/ui/Localization.h"
#include "game/foundation/Enum.h"
#include "game/input/InputProfileCommands.h"
#include "game/ui/KeyMapper.h"

namespace Skivra::UI {

namespace {

// The localised name under key, if the table has one.
std::optional<std::string> TableName(const std::string& key) {
    engine::Localization& table = engine::Localization::Main();
    if (!table.Exists(key)) return std::nullopt;
    return table.Get(key);
}

}  // namespace

std::string KeyHintText::KeyName(engine::KeyCode code) {
    // A negative result means the code is not a pad button, and the keyboard and mouse naming
    // below applies.
    const int button = engine::ControllerButtonOf(code);
    if (button >= 0) {
        if (auto name = TableName("KeyPad" + std::string(engine::ControllerButtonName(button))))
            // Only the first pad's buttons are named in words; the others keep their number.
            if (engine::ControllerSlotOf(code) <= 0) return *name;
        return Options::KeyMapper::KeyText(code);
    }
    const std::string codeName(engine::KeyCodeName(code));
    if (auto name = TableName("Key" + codeName)) return *name;
    constexpr std::string_view digit = "Alpha";
    // Exactly one character may follow "Alpha": "Alpha5" gives "5".
    if (codeName.size() == digit.size() + 1 && codeName.starts_with(digit))
        return codeName.substr(digit.size());
    return Options::KeyMapper::KeyText(code);
}

std::string KeyHintText::Fill(std::string_view text, const Profile* profile) {
    if (!profile) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('%', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        // Without a complete pair of signs nothing more can be replaced, and the rest is appended
        // after the loop.
        if (close == std::string_view::npos) break;
        const std::optional<KeyEvent> ev =
            BrimoLib::Extensions::Enum<KeyEvent>::Parse(text.substr(open + 1, close - open - 1));
        if (!ev) {
            // Not an action: the first sign is plain text, the second may open one.
            out.append(text.substr(at, close - at));
            // Continues at the closing sign, not behind it. In "100% sure, hold %FireGuns%" the
            // first pair encloses " sure, hold ", which is no action, and its second sign then
            // opens "FireGuns".
            at = close;
            continue;
        }
        out.append(text.substr(at, open - at));
        out.append(KeyName(profile->GetKey(*ev)));
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

std::string KeyHintText::Fill(std::string_view text) {
    return Fill(text, BrimoLib::Commands::CurrentInputProfile().get());
}

}  // namespace Skivra::UI
