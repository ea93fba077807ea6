#include "ui/ObjectWords.h"

#include "core/Universe.h"
#include "view/SectorObjectRows.h"

namespace orrelis {

QString ObjectWords::Row(std::uint16_t kind, std::uint16_t number, const QString& description) {
    switch (kind) {
    case GateKind:
        return tr("Врата %1: %2").arg(number).arg(description);
    case SunKind:
        return tr("Солнце %1: %2").arg(number).arg(description);
    case PlanetKind:
        return tr("Планета %1: %2").arg(number).arg(description);
    case AsteroidKind:
        return tr("Астероид %1: %2").arg(number).arg(description);
    case StationKind:
        return tr("Станция %1: %2").arg(number).arg(description);
    case ShipKind:
        return tr("Корабль %1: %2").arg(number).arg(description);
    case WareRowKind:
        return tr("Товар %1: %2").arg(number).arg(description);
    default:
        return description;
    }
}

QString ObjectWords::WareList(std::uint8_t relation) {
    switch (relation) {
    case ProductsList:
        return tr("Продукция");
    case Resources1List:
        return tr("Ресурсы 1");
    case Resources2List:
        return tr("Ресурсы 2");
    default:
        return tr("список %1").arg(relation);
    }
}

} // namespace orrelis
