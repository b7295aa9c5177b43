#pragma once

// One-shot set-up actions: a command takes what it needs in its constructor, is executed
// once right after construction and dropped. The two interfaces only mark the role.

namespace BrimoLib::Commands {
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};
}  // namespace BrimoLib::Commands

namespace Core::Managers::Commands {
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};
}  // namespace Core::Managers::Commands
