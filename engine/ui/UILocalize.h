#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {

// Shows the localisation table's text for `key` on the label (or text mesh) of its object,
// whenever it is enabled and whenever the table's language is set. An empty key takes the
// label's own text as the key the first time. Changing the key re-localises at once.
class UILocalize : public Component {
public:
    std::string key;
    // Turns the table's text into the one shown, each time the label localises (a text that
    // leaves something to fill in, such as the key a hint names); none shows the text as it
    // stands. Set from code; templates do not store it.
    std::function<std::string(const std::string&)> format;

    void SetKey(std::string newKey);
    // Shows the key's text now.
    void Localize();

    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    Connection _onLocalize;
};

}  // namespace engine
