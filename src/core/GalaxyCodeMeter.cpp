#include "core/GalaxyCodeMeter.h"

namespace orrelis {

GalaxyCodeMeter::GalaxyCodeMeter(Document& document) : document_(document) {
    MeasureAll();
    document_.AddListener(this);
}

GalaxyCodeMeter::~GalaxyCodeMeter() {
    document_.RemoveListener(this);
}

void GalaxyCodeMeter::MeasureAll() {
    lengths_.clear();
    for (const SectorRecord& sector : document_.World().Sectors)
        lengths_.push_back(SectorCodeLength(sector));
}

void GalaxyCodeMeter::DocumentChanged(const DocumentChange& change) {
    const auto& sectors = document_.World().Sectors;
    const auto at = lengths_.begin() + static_cast<std::ptrdiff_t>(change.Sector) - 1;
    switch (change.What) {
    case DocumentChange::Kind::Sector:
    case DocumentChange::Kind::Objects:
        if (sectors.Contains(change.Sector) && change.Sector <= lengths_.size()) {
            *at = SectorCodeLength(sectors.at(change.Sector));
            return;
        }
        break;
    case DocumentChange::Kind::Order:
        // A sector inserted at the position, or removed from it.
        if (sectors.Count == lengths_.size() + 1 && sectors.Contains(change.Sector)) {
            lengths_.insert(at, SectorCodeLength(sectors.at(change.Sector)));
            return;
        }
        if (sectors.Count + 1u == lengths_.size() && change.Sector >= 1 && change.Sector <= lengths_.size()) {
            lengths_.erase(at);
            return;
        }
        break;
    case DocumentChange::Kind::Texts:
    case DocumentChange::Kind::Settings:
        return;
    case DocumentChange::Kind::Everything:
        break;
    }
    MeasureAll();
}

} // namespace orrelis
