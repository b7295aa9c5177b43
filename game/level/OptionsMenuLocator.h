#pragma once

namespace engine {
class Template;
}

// The service that holds the options dialog template of the main menu.
class OptionsMenuLocator {
public:
    explicit OptionsMenuLocator(const engine::Template* dialog) : _dialog(dialog) {}
    const engine::Template* Get() const { return _dialog; }

private:
    const engine::Template* _dialog;
};
