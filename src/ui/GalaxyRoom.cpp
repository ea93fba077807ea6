#include "ui/GalaxyRoom.h"

#include "ui/Language.h"

#include <QCoreApplication>

namespace orrelis {

namespace {

// Digits grouped as the language of the interface writes them ("12 345", "12,345").
QString ByteCount(std::size_t bytes) {
    return InterfaceLocale().toString(static_cast<qulonglong>(bytes));
}

} // namespace

GalaxyRoomTexts DescribeGalaxyRoom(const GalaxyCodeSize& size) {
    GalaxyRoomTexts texts;
    texts.Overflows = size.Overflows;
    texts.Panel = QStringLiteral("%1 %").arg(RegionPercent(size));
    texts.Hint =
        QCoreApplication::translate("orrelis::GalaxyRoom", "Занято области галактики: %1\n").arg(texts.Panel) +
        QCoreApplication::translate("orrelis::GalaxyRoom",
                                    "Код галактики: %1 байт из %2 байт области галактики в файле ресурсов")
            .arg(ByteCount(size.CodeBytes), ByteCount(size.RegionBytes));
    if (size.Overflows)
        texts.Hint += QCoreApplication::translate(
                          "orrelis::GalaxyRoom", "\nГалактика не помещается в свою область: %1 байт кода "
                                                 "будут записаны за концом кода игры, файл ресурсов вырастет "
                                                 "на %1 байт")
                          .arg(ByteCount(size.OverflowBytes));
    return texts;
}

} // namespace orrelis
