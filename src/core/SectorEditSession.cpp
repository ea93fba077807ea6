#include "core/SectorEditSession.h"

#include "core/GalaxyEdits.h"

namespace orrelis {

namespace {

const SectorRecord NoSector{};

} // namespace

SectorEditSession::~SectorEditSession() = default;

bool SectorEditSession::Begin(std::size_t sector, std::string groupName) {
    if (IsOpen())
        End();
    const Universe& world = stack_.Doc().World();
    if (!world.Sectors.Contains(sector))
        return false;
    const SectorRecord& record = world.Sectors.at(sector);
    sector_ = sector;
    cell_ = CellIndex(record.X, record.Y);
    opened_ = std::make_unique<SectorRecord>(record);
    openedTexts_ = stack_.Doc().TextsOfCell(cell_);
    openedStartX_ = world.Settings.StartSectorX;
    openedStartY_ = world.Settings.StartSectorY;
    keyStep_ = nullptr;
    stack_.BeginGroup(std::move(groupName), GridCell{record.X, record.Y});
    return true;
}

bool SectorEditSession::End() {
    if (!IsOpen())
        return false;
    // The start cell may have been given up in the sector properties.
    StackSectorWriter writer(stack_);
    EnsureStartSector(writer);
    sector_ = 0;
    keyStep_ = nullptr;
    return stack_.EndGroup();
}

const SectorRecord& SectorEditSession::Record() const {
    return IsOpen() ? stack_.Doc().World().Sectors.at(sector_) : NoSector;
}

bool SectorEditSession::Push(std::unique_ptr<Command> command) {
    return IsOpen() && stack_.Push(std::move(command));
}

bool SectorEditSession::PushKeyMove(const std::vector<ObjectRef>& objects, WorldShift shift,
                                    std::string name) {
    if (!IsOpen())
        return false;
    if (!keyStep_ || stack_.UndoStep() != keyStep_ || objects != keyObjects_) {
        ++keyGesture_;
        keyObjects_ = objects;
    }
    const bool changed =
        stack_.Push(MoveObjectsBy(stack_.Doc(), sector_, objects, shift, keyGesture_, std::move(name)));
    keyStep_ = stack_.UndoStep();
    return changed;
}

bool SectorEditSession::Undo() {
    return IsOpen() && stack_.Undo();
}

bool SectorEditSession::Redo() {
    return IsOpen() && stack_.Redo();
}

std::string SectorEditSession::UndoName() const {
    return IsOpen() ? stack_.UndoName() : std::string();
}

std::string SectorEditSession::RedoName() const {
    return IsOpen() ? stack_.RedoName() : std::string();
}

bool SectorEditSession::Modified() const {
    if (!IsOpen())
        return false;
    const GameSettings& settings = stack_.Doc().Settings();
    return !(Record() == *opened_) || !(stack_.Doc().TextsOfCell(cell_) == openedTexts_) ||
           settings.StartSectorX != openedStartX_ || settings.StartSectorY != openedStartY_;
}

std::unique_ptr<Command> SectorEditSession::SetProperties(const SectorRecord& record, const CellTexts& texts,
                                                          std::uint8_t startX, std::uint8_t startY,
                                                          std::string name) const {
    GameSettings settings = stack_.Doc().Settings();
    settings.StartSectorX = startX;
    settings.StartSectorY = startY;
    std::vector<std::unique_ptr<Command>> steps;
    steps.push_back(std::make_unique<ReplaceSector>(sector_, record));
    steps.push_back(std::make_unique<SetCellTexts>(cell_, texts));
    steps.push_back(std::make_unique<SetSettings>(settings));
    return std::make_unique<CommandGroup>(std::move(name), std::move(steps));
}

bool SectorEditSession::UndoToOpening() {
    // The group keeps every step back to its start (it folds its oldest ones rather than drop them).
    return IsOpen() && stack_.GoTo(0);
}

} // namespace orrelis
