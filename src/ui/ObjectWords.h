#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace orrelis {

// How the windows name an object of a sector in a list (the object list, Find): its kind's word, its
// number and the status bar's description, "Станция 2: Электростанция; Аргоны", and the name of a ware's
// list.
struct ObjectWords {
    Q_DECLARE_TR_FUNCTIONS(ObjectWords)
public:
    // `kind` is one of the sector view's kinds or WareRowKind.
    static QString Row(std::uint16_t kind, std::uint16_t number, const QString& description);
    // "Продукция", "Ресурсы 1", "Ресурсы 2", else "список N".
    static QString WareList(std::uint8_t relation);
};

} // namespace orrelis
