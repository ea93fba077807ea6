#pragma once

#include "core/SectorOperations.h"
#include "core/UndoStack.h"

namespace orrelis {

// The sector rules' writes (SectorOperations.h) as commands pushed on the stack, each applied at once so
// that the rule's next read sees it. The galaxy window opens a group around a rule, so that the rule's
// writes are one step:
//
//     stack.BeginGroup("Удаление сектора", cell);
//     StackSectorWriter writer(stack);
//     RemoveSector(writer, clipboard, x, y, true);
//     stack.EndGroup();
class StackSectorWriter : public SectorTableWriter {
public:
    explicit StackSectorWriter(UndoStack& stack) : stack_(stack) {}
    const Universe& World() const override { return stack_.Doc().World(); }
    void SetSettings(const GameSettings& settings) override;
    void SetGates(std::size_t position, std::uint8_t bits) override;
    void Replace(std::size_t position, const SectorRecord& record) override;
    void Append(const SectorRecord& record) override;
    void Remove(std::size_t position) override;

private:
    UndoStack& stack_;
};

} // namespace orrelis
