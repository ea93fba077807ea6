#include "core/GalaxyEdits.h"

namespace orrelis {

void StackSectorWriter::SetSettings(const GameSettings& settings) {
    stack_.Push(std::make_unique<orrelis::SetSettings>(settings));
}

void StackSectorWriter::SetGates(std::size_t position, std::uint8_t bits) {
    stack_.Push(std::make_unique<orrelis::SetGates>(position, bits));
}

void StackSectorWriter::Replace(std::size_t position, const SectorRecord& record) {
    stack_.Push(std::make_unique<ReplaceSector>(position, record));
}

void StackSectorWriter::Append(const SectorRecord& record) {
    stack_.Push(std::make_unique<InsertSector>(World().Sectors.Count + 1u, record));
}

void StackSectorWriter::Remove(std::size_t position) {
    stack_.Push(std::make_unique<class RemoveSector>(position));
}

} // namespace orrelis
