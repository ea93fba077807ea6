#include "core/UndoStack.h"

namespace orrelis {

namespace {

const std::string NoName;

} // namespace

UndoStack::UndoStack(Document& document) : document_(document) {
    levels_.emplace_back();
}

UndoStack::~UndoStack() = default;

bool UndoStack::InMacro() const {
    for (const Level& level : levels_)
        if (level.Macro)
            return true;
    return false;
}

void UndoStack::Finished() {
    if (InMacro())
        return;
    document_.EndChanges({});
    if (listener_)
        listener_();
}

void UndoStack::DropRedo(Level& level) {
    while (level.Steps.size() > level.Index) {
        bytes_ -= level.Steps.back()->Bytes();
        level.Steps.pop_back();
    }
    if (&level == &levels_.front() && clean_ && *clean_ > level.Index)
        clean_.reset();
}

void UndoStack::Limit() {
    Level& galaxy = levels_.front();
    auto tooMuch = [&] { return galaxy.Steps.size() > MaxSteps || bytes_ > MemoryBudget; };
    while (tooMuch() && !galaxy.Steps.empty()) {
        if (galaxy.Index == 0) {
            // Only steps to redo: the farthest goes.
            bytes_ -= galaxy.Steps.back()->Bytes();
            galaxy.Steps.pop_back();
            continue;
        }
        bytes_ -= galaxy.Steps.front()->Bytes();
        galaxy.Steps.pop_front();
        --galaxy.Index;
        if (clean_)
            clean_ = *clean_ == 0 ? std::nullopt : std::optional<std::size_t>(*clean_ - 1);
    }
    for (std::size_t k = 1; k < levels_.size(); ++k) {
        Level& group = levels_[k];
        while (group.Steps.size() > MaxSteps && group.Index >= 2) {
            auto folded = std::make_unique<CommandGroup>(group.Steps[0]->Name());
            if (group.Steps[0]->Focus())
                folded->SetFocus(*group.Steps[0]->Focus());
            folded->AddApplied(std::move(group.Steps[0]));
            folded->AddApplied(std::move(group.Steps[1]));
            group.Steps.pop_front();
            group.Steps.front() = std::move(folded);
            --group.Index;
            bytes_ += sizeof(CommandGroup);
        }
    }
}

void UndoStack::Record(std::unique_ptr<Command> command) {
    Level& level = Top();
    DropRedo(level);
    bytes_ += command->Bytes();
    level.Steps.push_back(std::move(command));
    level.Index = level.Steps.size();
    Limit();
}

bool UndoStack::Push(std::unique_ptr<Command> command) {
    command->Apply(document_);
    if (!command->Changed()) {
        Finished();
        return false;
    }
    Level& level = Top();
    // A step that ends at the clean state keeps its end: merging into it would lose that state.
    const bool cleanEnd = levels_.size() == 1 && clean_ == level.Index;
    if (level.Index > 0 && level.Index == level.Steps.size() && !cleanEnd) {
        Command& last = *level.Steps[level.Index - 1];
        const std::size_t before = last.Bytes();
        if (last.MergeWith(*command)) {
            bytes_ = bytes_ - before + last.Bytes();
            // A run that came back to where it began (an arrow there and back) is no step.
            if (!last.Changed()) {
                bytes_ -= last.Bytes();
                level.Steps.pop_back();
                level.Index = level.Steps.size();
            }
            Finished();
            return true;
        }
    }
    Record(std::move(command));
    Finished();
    return true;
}

bool UndoStack::CanUndo() const {
    return Top().Index > 0;
}

bool UndoStack::CanRedo() const {
    return Top().Index < Top().Steps.size();
}

const Command* UndoStack::UndoStep() const {
    return CanUndo() ? Top().Steps[Top().Index - 1].get() : nullptr;
}

const Command* UndoStack::RedoStep() const {
    return CanRedo() ? Top().Steps[Top().Index].get() : nullptr;
}

const std::string& UndoStack::UndoName() const {
    return CanUndo() ? UndoStep()->Name() : NoName;
}

const std::string& UndoStack::RedoName() const {
    return CanRedo() ? RedoStep()->Name() : NoName;
}

bool UndoStack::Undo() {
    if (!CanUndo())
        return false;
    Level& level = Top();
    level.Steps[--level.Index]->Revert(document_);
    Finished();
    return true;
}

bool UndoStack::Redo() {
    if (!CanRedo())
        return false;
    Level& level = Top();
    level.Steps[level.Index++]->Apply(document_);
    Finished();
    return true;
}

bool UndoStack::GoTo(std::size_t index) {
    Level& level = Top();
    if (index > level.Steps.size() || index == level.Index)
        return false;
    while (level.Index > index)
        level.Steps[--level.Index]->Revert(document_);
    while (level.Index < index)
        level.Steps[level.Index++]->Apply(document_);
    Finished();
    return true;
}

void UndoStack::Clear() {
    levels_.clear();
    levels_.emplace_back();
    clean_ = 0;
    bytes_ = 0;
    if (listener_)
        listener_();
}

void UndoStack::SetClean() {
    clean_ = levels_.front().Index;
    if (listener_)
        listener_();
}

void UndoStack::Ended(bool macro) {
    if (macro)
        Finished();
    else if (listener_)
        listener_();
}

void UndoStack::BeginGroup(std::string name, std::optional<GridCell> focus) {
    Level group;
    group.Name = std::move(name);
    group.Focus = focus;
    group.Fingerprint = document_.Fingerprint();
    levels_.push_back(std::move(group));
    if (listener_)
        listener_();
}

void UndoStack::BeginMacro(std::string name, std::optional<GridCell> focus) {
    BeginGroup(std::move(name), focus);
    levels_.back().Macro = true;
}

bool UndoStack::EndGroup() {
    if (levels_.size() == 1)
        return false;
    Level group = std::move(levels_.back());
    levels_.pop_back();
    for (std::size_t k = group.Index; k < group.Steps.size(); ++k)
        bytes_ -= group.Steps[k]->Bytes();
    group.Steps.resize(group.Index);
    const bool changed = !group.Steps.empty() && document_.Fingerprint() != group.Fingerprint;
    if (!changed) {
        // Back where the group began: its steps lead nowhere.
        for (const auto& step : group.Steps)
            bytes_ -= step->Bytes();
        Ended(group.Macro);
        return false;
    }
    auto step = std::make_unique<CommandGroup>(group.Name);
    if (group.Focus)
        step->SetFocus(*group.Focus);
    for (auto& command : group.Steps) {
        bytes_ -= command->Bytes();
        step->AddApplied(std::move(command));
    }
    Record(std::move(step));
    Ended(group.Macro);
    return true;
}

} // namespace orrelis
