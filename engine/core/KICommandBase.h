#pragma once
// A move that can be taken back: it carries out a change, can reverse it, and may keep working
// over later frames after Execute returned (IsComplete tells when it has finished).

#include <string>
#include <utility>

namespace KAV {

class KICommandBase {
public:
    virtual ~KICommandBase() = default;

    // Carries the command out; false means that it did nothing.
    [[nodiscard]] virtual bool Execute() = 0;
    // Reverses what Execute did.
    virtual void Undo() = 0;
    // True once the command has finished all its work.
    [[nodiscard]] virtual bool IsComplete() = 0;

    // The kind of command ("open" for the board's open move); the command list does not read it.
    [[nodiscard]] const std::string& GetName() const { return m_name; }

protected:
    explicit KICommandBase(std::string name = {}) : m_name(std::move(name)) {}
    KICommandBase(const KICommandBase&) = default;
    KICommandBase& operator=(const KICommandBase&) = default;

    std::string m_name;
};

} // namespace KAV
