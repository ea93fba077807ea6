#include "ui/Messages.h"

#include "core/FileIo.h"
#include "core/ShipAndWareLists.h"
#include "core/TextDescriptions.h"
#include "ui/GameText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cerrno>
#include <cstring>

namespace orrelis {

QString MainWindowCaption() {
    return QCoreApplication::translate("orrelis::Messages", "Редактор карт для Orrelis");
}

QString DataFileFilter() {
    return QCoreApplication::translate("orrelis::Messages", "Файл ресурсов (*.obj);;Все файлы (*)");
}

void MessageBoxMessages::Error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, MainWindowCaption(), text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBoxMessages::Inform(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, MainWindowCaption(), text, QMessageBox::Ok, parent);
    box.exec();
}

Messages::SaveAnswer MessageBoxMessages::AskSaveChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, MainWindowCaption(), text, QMessageBox::NoButton, parent);
    QPushButton* save =
        box.addButton(QCoreApplication::translate("orrelis::Messages", "Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QCoreApplication::translate("orrelis::Messages", "Не сохранять"),
                                         QMessageBox::DestructiveRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("orrelis::Messages", "Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

bool MessageBoxMessages::AskYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, MainWindowCaption(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Messages::RecoveryAnswer MessageBoxMessages::AskRecovery(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, MainWindowCaption(), text, QMessageBox::NoButton, parent);
    QPushButton* recover = box.addButton(QCoreApplication::translate("orrelis::Messages", "Восстановить"),
                                         QMessageBox::AcceptRole);
    QPushButton* saved = box.addButton(
        QCoreApplication::translate("orrelis::Messages", "Открыть сохранённую"), QMessageBox::RejectRole);
    // Apart from the other two, at the far side of the box (the place every button layout keeps for
    // ResetRole), so that it is never pressed for its neighbour; the caller asks once more before it deletes.
    QPushButton* remove = box.addButton(QCoreApplication::translate("orrelis::Messages", "Удалить"),
                                        QMessageBox::ResetRole);
    box.setDefaultButton(recover);
    // Closing the box loses nothing: the changes stay for the next start.
    box.setEscapeButton(saved);
    box.exec();
    if (box.clickedButton() == recover)
        return RecoveryAnswer::Recover;
    if (box.clickedButton() == remove)
        return RecoveryAnswer::Delete;
    return RecoveryAnswer::OpenSaved;
}

QString MessageBoxMessages::AskOpenFileName(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, QCoreApplication::translate("orrelis::Messages", "Загрузить"),
                                        folder, DataFileFilter());
}

QString MessageBoxMessages::AskSaveFileName(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, QCoreApplication::translate("orrelis::Messages", "Сохранить как"), folder,
                       DataFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets the data file's, so that the Open dialog lists the file.
    dialog.setDefaultSuffix(QStringLiteral("obj"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

Messages::FolderAnswer MessageBoxMessages::AskUnwritableFolder(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, MainWindowCaption(), text, QMessageBox::NoButton, parent);
    QPushButton* choose = box.addButton(
        QCoreApplication::translate("orrelis::Messages", "Выбрать папку игры..."), QMessageBox::AcceptRole);
    QPushButton* copy = box.addButton(QCoreApplication::translate("orrelis::Messages", "Скопировать тексты"),
                                      QMessageBox::AcceptRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("orrelis::Messages", "Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(copy);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == choose)
        return FolderAnswer::ChooseFolder;
    if (box.clickedButton() == copy)
        return FolderAnswer::CopyTexts;
    return FolderAnswer::Cancel;
}

QString MessageBoxMessages::AskFolder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

namespace {

// The texts below are the message table's own: one translation context with the box texts above.
class Text {
    Q_DECLARE_TR_FUNCTIONS(orrelis::Messages)
};

QString N(std::int64_t value) {
    return QString::number(value);
}

// Offsets with their thousands apart, as the file's sizes are read: "1 742 180", with no-break spaces so
// that a message box never breaks a number across lines.
QString Offset(std::int64_t value) {
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString Cell(int x, int y) {
    return QStringLiteral("(%1-%2)").arg(y, 2, 10, QLatin1Char('0')).arg(x, 2, 10, QLatin1Char('0'));
}

QString ObjectName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Sun:
        return Text::tr("солнце");
    case ObjectKind::Planet:
        return Text::tr("планета");
    case ObjectKind::Asteroid:
        return Text::tr("астероид");
    case ObjectKind::Station:
        return Text::tr("станция");
    case ObjectKind::Ship:
        return Text::tr("корабль");
    case ObjectKind::Ware:
        return Text::tr("товар");
    }
    return {};
}

QString TableName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Sun:
        return Text::tr("солнц");
    case ObjectKind::Planet:
        return Text::tr("планет");
    case ObjectKind::Asteroid:
        return Text::tr("астероидов");
    case ObjectKind::Station:
        return Text::tr("станций");
    case ObjectKind::Ship:
        return Text::tr("кораблей");
    case ObjectKind::Ware:
        return Text::tr("товаров");
    }
    return {};
}

QString StackName(LoadStack stack) {
    switch (stack) {
    case LoadStack::Operands:
        return Text::tr("стек операндов");
    case LoadStack::Members:
        return Text::tr("стек членов списков");
    case LoadStack::Lists:
        return Text::tr("стек списков");
    }
    return {};
}

QString SettingName(SmallSetting setting) {
    switch (setting) {
    case SmallSetting::StartSectorX:
        return Text::tr("столбец стартового сектора");
    case SmallSetting::StartSectorY:
        return Text::tr("строка стартового сектора");
    case SmallSetting::StartShipRace:
        return Text::tr("раса стартового корабля");
    case SmallSetting::StartShipType:
        return Text::tr("тип стартового корабля");
    case SmallSetting::ShieldType:
        return Text::tr("тип щита");
    case SmallSetting::ShieldCount:
        return Text::tr("число щитов");
    case SmallSetting::WeaponType:
        return Text::tr("тип оружия");
    }
    return {};
}

QString GateName(GateSide side) {
    switch (side) {
    case GateSide::Up:
        return Text::tr("вверх");
    case GateSide::Right:
        return Text::tr("вправо");
    case GateSide::Down:
        return Text::tr("вниз");
    case GateSide::Left:
        return Text::tr("влево");
    }
    return {};
}

QString RefusalReason(const SaveFinding& f) {
    const QString v = N(f.Value);
    switch (f.Problem) {
    case SaveProblem::Misnumbered:
        return Text::tr("номер %1 не совпадает с местом в таблице").arg(v);
    case SaveProblem::StationCallKind:
        return Text::tr("вид вызова %1 (нужен 5 или 6)").arg(v);
    case SaveProblem::FreeShipRelation:
        return Text::tr("свободный корабль со связью %1 (нужна 9)").arg(v);
    case SaveProblem::ShipListRelation:
        return Text::tr("связь %1 не задаёт список кораблей (нужна 2 или 9)").arg(v);
    case SaveProblem::OwnerShipMissing:
        return Text::tr("корабль-владелец %1 не существует").arg(v);
    case SaveProblem::OwnerShipNotFree:
        return Text::tr("корабль-владелец %1 не свободный корабль сектора и не может нести корабли").arg(v);
    case SaveProblem::OwnerStationMissing:
        return Text::tr("станция-владелец %1 не существует").arg(v);
    case SaveProblem::UnknownOwnerKind:
        return Text::tr("неизвестный вид владельца %1").arg(v);
    case SaveProblem::WareClass:
        return Text::tr("класс товара %1 (нужен 8..16)").arg(v);
    case SaveProblem::WareListRelation:
        return Text::tr("связь %1 не задаёт список товаров (нужна 1, 7 или 8)").arg(v);
    case SaveProblem::MusicTrackConflict:
        return Text::
            tr("у сектора %1 в той же клетке другой № муз. трека (%2), а файл ресурсов хранит один трек на "
               "клетку")
                .arg(v, N(f.Other));
    case SaveProblem::SettingOutOfRange:
        return Text::tr("%1 = %2 не помещается в файл ресурсов (допустимо 0..%3)")
            .arg(SettingName(f.Setting), v, N(SmallConstantMax));
    }
    return {};
}

// A race after the word "раса": its name and number, "«Сплит» (3)", or the number alone where it has no name.
QString RaceText(const FindingNames& names, std::int64_t race) {
    const std::string& name = names.Race(race);
    return name.empty() ? N(race) : Text::tr("«%1» (%2)").arg(QString::fromStdString(name), N(race));
}

// A ship class after the word "класса": its code's name ("M0"), or the number of a code that has none.
QString ShipClassText(std::int64_t code) {
    const std::string name = code >= 0 && code <= 0xFF ? ShipClassCode(static_cast<std::uint8_t>(code)) : "";
    return name.empty() ? N(code) : QString::fromStdString(name);
}

QString FindingText(const ValidationFinding& f, const FindingNames& names) {
    const QString object =
        ObjectName(f.Object) + QLatin1Char(' ') + N(static_cast<std::int64_t>(f.ObjectNumber));
    switch (f.Kind) {
    case FindingKind::Refusal:
        if (f.Refusal.IsSetting())
            return Text::tr("настройки: %1 — сохранение невозможно").arg(RefusalReason(f.Refusal));
        if (f.Refusal.IsObject())
            return Text::tr("%1: %2 — сохранение невозможно").arg(object, RefusalReason(f.Refusal));
        return Text::tr("%1 — сохранение невозможно").arg(RefusalReason(f.Refusal));
    case FindingKind::OutsideGrid:
        return Text::tr("сектор стоит вне сетки карты и не виден на ней");
    case FindingKind::SharedCell:
        return Text::tr("в этой клетке уже есть сектор %1: этот не виден на карте").arg(N(f.Value));
    case FindingKind::GateOffGrid:
        return Text::tr("ворота %1 ведут за край карты").arg(GateName(f.Gate));
    case FindingKind::GateToEmptyCell:
        return Text::tr("ворота %1 ведут в пустую клетку %2")
            .arg(GateName(f.Gate), Cell(static_cast<int>(f.Value), static_cast<int>(f.Other)));
    case FindingKind::GateOneWay:
        return Text::tr("ворота %1 открыты только с этой стороны").arg(GateName(f.Gate));
    case FindingKind::StationRaceNoSection:
        return Text::tr("%1: у расы %2 нет раздела в каталоге станций").arg(object, RaceText(names, f.Value));
    case FindingKind::StationTypeUnknown:
        return Text::tr("%1: тип %2 не найден в каталоге станций расы %3")
            .arg(object, N(f.Value), RaceText(names, f.Other));
    case FindingKind::PirateTransportHull:
        return Text::tr("%1: транспорт пиратов на корпусе расы %2 (нужна раса 1..6)")
            .arg(object, RaceText(names, f.Value));
    case FindingKind::RaceHasNoShips:
        return Text::tr("%1: у расы %2 нет кораблей").arg(object, RaceText(names, f.Value));
    case FindingKind::RaceShipClass:
        return Text::tr("%1: раса %2 не летает на кораблях класса %3")
            .arg(object, RaceText(names, f.Value), ShipClassText(f.Other));
    case FindingKind::UnknownWare:
        return Text::tr("%1: класс %2 и номер %3 не найдены в каталоге товаров")
            .arg(object, N(f.Value), N(f.Other));
    case FindingKind::CoordinateOutside:
        return Text::tr("%1: координата %2 = %3 вне пределов ±%4")
            .arg(object, QString(QLatin1Char(f.Axis)), N(f.Value), N(CoordinateLimit));
    case FindingKind::StartSectorMissing:
        return Text::tr("стартовый сектор %1 не существует")
            .arg(Cell(static_cast<int>(f.Value), static_cast<int>(f.Other)));
    case FindingKind::GateDistanceOutside:
        return Text::tr("настройки: расстояние до ворот %1 вне пределов 0..%2")
            .arg(N(f.Value), N(CoordinateLimit));
    case FindingKind::GalaxyOverflows:
        return Text::tr(
                   "галактика не помещается в свою область файла ресурсов: %1 байт кода будут записаны за "
                   "концом "
                   "кода игры")
            .arg(N(f.Value));
    }
    return {};
}

} // namespace

QString LoadReportText(const LoadReport& r) {
    const QString at = Offset(static_cast<std::int64_t>(r.Offset));
    const QString sector = Text::tr(" (сектор %1)").arg(N(static_cast<std::int64_t>(r.Sector)));
    switch (r.Problem) {
    case LoadProblem::None:
        return Text::tr("галактика загружена");
    case LoadProblem::Unreadable:
        return Text::tr("файл не читается");
    case LoadProblem::EndsInSettings:
        return Text::tr("файл кончается на байте %1, раньше настроек игры, которые занимают байты до %2")
            .arg(Offset(r.Value), Offset(Layout::SettingsEnd));
    case LoadProblem::EndsInCode:
        return Text::tr("файл кончается внутри кода галактики на байте %1 (команда начинается на байте %2)")
            .arg(Offset(r.Value), at);
    case LoadProblem::UnknownInstruction:
        return Text::tr("слово %1 на байте %2 не команда кода галактики").arg(N(r.Value), at);
    case LoadProblem::EndlessWalk:
        return Text::
            tr("код галактики выполняет больше команд, чем в файле слов (%1): бесконечный цикл переходов, "
               "байт %2")
                .arg(Offset(r.Value), at);
    case LoadProblem::JumpOutside:
        return Text::tr("переход на байте %1 ведёт на адрес %2 вне файла").arg(at, Offset(r.Value));
    case LoadProblem::StackFull:
        return Text::tr("%1 переполнен (%2 записей) на байте %3").arg(StackName(r.Stack), N(r.Value), at) +
               sector;
    case LoadProblem::StackEmpty:
        return Text::tr("вызову на байте %1 не хватает записей: %2 пуст").arg(at, StackName(r.Stack)) +
               sector;
    case LoadProblem::TooManySectors:
        return Text::tr("больше %1 секторов: вызов на байте %2 закрывает ещё один").arg(N(r.Value), at);
    case LoadProblem::TableFull:
        return Text::tr("вызов на байте %1 добавляет объект в полную таблицу из %2 %3")
                   .arg(at, N(r.Value), TableName(r.Object)) +
               sector;
    case LoadProblem::ListMemberZero:
        return Text::tr("член списка с номером 0 на байте %1").arg(at) + sector;
    case LoadProblem::ListMemberBeyond:
        return Text::tr("член списка с номером %1 на байте %2, а в таблице сектора не больше %3 %4")
                   .arg(N(r.Value), at, N(r.Other), TableName(r.Object)) +
               sector;
    case LoadProblem::ListCodeIsCall:
        return Text::tr("вызов на байте %1 там, где за списком должен стоять код списка").arg(at) + sector;
    case LoadProblem::ListCodeIsJump:
        return Text::tr("переход на байте %1 там, где за списком должен стоять код списка").arg(at) + sector;
    case LoadProblem::BadCallNumber:
        return Text::tr("вызов на байте %1 с номером %2 (есть только 1..17)").arg(at, N(r.Value)) + sector;
    case LoadProblem::EndsInMusicTable:
        return Text::tr("файл кончается внутри таблицы музыки на байте %1 (запись начинается на байте %2)")
            .arg(Offset(r.Value), at);
    }
    return Text::tr("галактика не загружается (статус %1)").arg(N(r.Status));
}

QString SystemReasonText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return Text::tr("нет такого файла или папки");
    case EACCES:
        return Text::tr("доступ запрещён");
    case EPERM:
        return Text::tr("операция не разрешена");
    case ENOSPC:
        return Text::tr("на диске нет места");
    case EDQUOT:
        return Text::tr("превышена дисковая квота");
    case EROFS:
        return QCoreApplication::translate("orrelis::Messages",
                                           "файловая система доступна только для чтения");
    case EFBIG:
        return Text::tr("файл слишком велик");
    case ENAMETOOLONG:
        return Text::tr("слишком длинное имя");
    case ELOOP:
        return Text::tr("слишком много символических ссылок");
    case ENOTDIR:
        return Text::tr("часть пути не является папкой");
    case EISDIR:
        return Text::tr("это папка");
    case EIO:
        return Text::tr("ошибка ввода-вывода");
    case EBUSY:
    case ETXTBSY:
        return Text::tr("файл занят");
    case EMFILE:
    case ENFILE:
        return Text::tr("открыто слишком много файлов");
    case ENOMEM:
        return Text::tr("недостаточно памяти");
    default:
        // A rarer reason in the words of the system, with its number for whoever looks it up.
        return QString::fromLocal8Bit(std::strerror(errorNumber)) + QStringLiteral(" (") +
               QString::number(errorNumber) + QStringLiteral(")");
    }
}

QString FileErrorText(const FileError& error, const QString& file) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(error.Path));
    // The path is named only where it is not the file the sentence is about (a folder, the file a link
    // names).
    const bool same = path == file;
    const QString reason = SystemReasonText(error.Errno);
    switch (error.Step) {
    case FileStep::None:
        return {};
    case FileStep::Open:
        return same ? Text::tr("не удалось открыть файл: %1").arg(reason)
                    : Text::tr("не удалось открыть %1: %2").arg(path, reason);
    case FileStep::IsFolder:
        return same ? Text::tr("это папка, а не файл") : Text::tr("%1 — это папка, а не файл").arg(path);
    case FileStep::NotRegular:
        return same ? QCoreApplication::translate("orrelis::Messages",
                                                  "это не обычный файл (канал, устройство или сокет)")
                    : QCoreApplication::translate("orrelis::Messages",
                                                  "%1 — не обычный файл (канал, устройство или сокет)")
                          .arg(path);
    case FileStep::Read:
        return same ? Text::tr("не удалось прочитать файл: %1").arg(reason)
                    : Text::tr("не удалось прочитать %1: %2").arg(path, reason);
    case FileStep::FollowLink:
        return QCoreApplication::translate("orrelis::Messages",
                                           "не удалось пройти по символической ссылке %1: %2")
            .arg(path, reason);
    case FileStep::CreateTemporary:
        return Text::tr("в папке %1 нельзя создать файл: %2").arg(path, reason);
    case FileStep::Write:
        return same ? Text::tr("не удалось записать данные: %1").arg(reason)
                    : Text::tr("не удалось записать %1: %2").arg(path, reason);
    case FileStep::Replace:
        return same ? Text::tr("не удалось заменить прежний файл: %1").arg(reason)
                    : Text::tr("не удалось заменить %1: %2").arg(path, reason);
    case FileStep::SyncFolder:
        return Text::tr("папку %1 не удалось сбросить на диск: %2").arg(path, reason);
    case FileStep::TooLarge:
        return same ? Text::tr("файл больше, чем может быть файл такого вида; он не прочитан")
                    : Text::tr("%1 больше, чем может быть файл такого вида; он не прочитан").arg(path);
    }
    return {};
}

QString FileNotSavedText(const QString& file, const FileError& error) {
    // The new file is in place then; only its folder's entry may not have reached the disk.
    if (error.Step == FileStep::SyncFolder)
        return QCoreApplication::translate(
                   "orrelis::Messages",
                   "Файл %1 записан, но %2; при сбое питания он может вернуться к прежнему виду")
            .arg(file, FileErrorText(error, file));
    return Text::tr("Файл %1 не сохранён: %2").arg(file, FileErrorText(error, file));
}

QString FileNotLoadedText(const QString& file, const FileError& error) {
    return Text::tr("Файл не загружен: %1: %2").arg(file, FileErrorText(error, file));
}

QString DiagnosticText(const ReadDiagnostic& d) {
    const auto value = [&d](std::size_t k) { return k < d.Values.size() ? d.Values[k] : 0; };
    const QString file = QFile::decodeName(QByteArray::fromStdString(d.File));
    QString what;
    switch (d.Finding) {
    case ReadFinding::MoreLines:
        return Text::tr("%1: ещё строк с замечаниями: %2 (показаны первые %3)")
            .arg(file)
            .arg(value(0))
            .arg(MaxListedLines);
    case ReadFinding::TextIdNotANumber:
        what = Text::tr("номер текста не является целым числом, строка пропущена");
        break;
    case ReadFinding::DuplicateCellText:
        what = Text::tr("текст клетки %1 уже есть в строке %2; эта строка пропущена и при записи текстов "
                        "остаётся как есть")
                   .arg(value(0))
                   .arg(value(1));
        break;
    case ReadFinding::CatalogueNotANumber:
        what = Text::tr("значение не является целым десятичным числом, строка пропущена");
        break;
    case ReadFinding::TooManyStations:
        what = Text::tr("больше %1 станций одной расы, лишние пропущены").arg(value(0));
        break;
    case ReadFinding::TooManyWares:
        what = Text::tr("больше %1 товаров в одном списке, лишние пропущены").arg(value(0));
        break;
    case ReadFinding::WaresWithoutClass: {
        QStringList numbers;
        for (int ware : d.Values)
            numbers << QString::number(ware);
        what = Text::tr("номера товаров без класса в каталоге товаров: %1 (такие товары станции не получат)")
                   .arg(numbers.join(QStringLiteral(", ")));
        break;
    }
    case ReadFinding::StationCallKind:
        what = Text::tr("станция %1: вид вызова %2 (нужен 5 или 6), станция пропущена")
                   .arg(value(0))
                   .arg(value(1));
        break;
    }
    return Text::tr("%1, строка %2: %3").arg(file).arg(d.Line).arg(what);
}

QString BackupNotWrittenText(const QString& dataFile, const QString& original, const FileError& error) {
    const QString backup = original + QStringLiteral(".bak");
    return Text::tr("Файл %1 не сохранён: резервная копия %2 не записана: %3")
        .arg(dataFile, backup, FileErrorText(error, backup));
}

// The application's own title: the caption of its message boxes. It is not the display name of the
// application, which the window system would append to every window's caption.
QString LoadFailureText(const QString& file, const LoadReport& report) {
    return Text::tr("Файл не загружен: %1: %2").arg(file, LoadReportText(report));
}

QString SaveFindingText(const SaveFinding& f) {
    if (f.IsSetting())
        return Text::tr("Настройки: %1").arg(RefusalReason(f));
    QString where = Text::tr("Сектор %1").arg(Cell(f.SectorX, f.SectorY));
    if (f.IsObject())
        where += QStringLiteral(", ") + ObjectName(f.Kind) + QLatin1Char(' ') +
                 N(static_cast<std::int64_t>(f.ObjectNumber));
    return where + QStringLiteral(": ") + RefusalReason(f);
}

QString SaveFailureText(const QString& file, const SaveResult& result) {
    switch (result.Status) {
    case SaveNoFileName:
        return Text::tr("Файл не сохранён: не задано имя файла");
    case SaveRefusedObjects: {
        QString text = Text::tr("Файл %1 не сохранён: этого нельзя записать в файл ресурсов.").arg(file);
        for (const SaveFinding& f : result.Refusals)
            text += QLatin1Char('\n') + SaveFindingText(f);
        return text;
    }
    case SaveUnsupportedLayout:
        return Text::tr("Файл %1 не сохранён: открытый файл ресурсов другого формата").arg(file);
    case SaveWriteFailed:
        return FileNotSavedText(file, result.WriteError);
    }
    return Text::tr("Файл %1 не сохранён").arg(file);
}

QString MapFlagNotSavedStatusText(std::size_t sectors) {
    // Short enough to stand after "Сохранено: <file>" in the status bar; the message box says why.
    return Text::tr("Не сохранён снятый флажок «Отображать на галакт. карте» (секторов: %1).").arg(sectors);
}

QString MapFlagNotSavedText(const QStringList& sectors) {
    constexpr qsizetype Listed = 10;
    // A sector's name and cell stay on one line of the box: no-break spaces inside each.
    QStringList shown = sectors.mid(0, Listed);
    for (QString& sector : shown)
        sector.replace(QLatin1Char(' '), QChar(0xA0));
    QString list = shown.join(QStringLiteral(", "));
    if (sectors.size() > Listed)
        list = Text::tr("%1 и ещё %2").arg(list, QString::number(sectors.size() - Listed));
    return Text::tr("Файл данных не хранит признак «Отображать на галакт. карте», поэтому при следующем "
                    "открытии файла эти секторы снова отображаются на карте: %1.\n\nДо закрытия файла снятый "
                    "флажок действует в экспорте сцены \"00749.bod\". Это сообщение показывается один раз "
                    "для открытого файла, о следующих сохранениях скажет строка состояния.")
        .arg(list);
}

QString ValidationFindingText(const ValidationFinding& f, FindingNames& names) {
    if (!f.HasCell)
        return Text::tr("Галактика: %1").arg(FindingText(f, names));
    return SectorNameText(GridCell{f.X, f.Y}, names.Label(f)) + QStringLiteral(": ") + FindingText(f, names);
}

QString SectorNameText(GridCell cell, const std::string& label) {
    return label.empty() ? Text::tr("Сектор %1").arg(Cell(cell.X, cell.Y)) : QString::fromStdString(label);
}

QString SectorNameText(GridCell cell, const Universe& universe, const TextDescriptions* texts) {
    ValidationFinding where;
    where.HasCell = true, where.X = cell.X, where.Y = cell.Y;
    return SectorNameText(cell, FindingSectorLabel(where, universe, texts));
}

QString WareText(std::uint8_t wareClass, std::uint8_t wareIndex, const TextDescriptions* texts) {
    const int number = WareNumberOf(wareClass, wareIndex);
    const bool known = WareOfNumber(number) == WarePair{wareClass, wareIndex};
    if (known && texts && !texts->WareName(number).empty())
        return FromGameText(texts->WareName(number));
    return Text::tr("товар %1.%2").arg(wareClass).arg(wareIndex);
}

QString AnalysisNoteText(const AnalysisNote& note, const Universe& universe, const TextDescriptions* texts) {
    const QString sector = SectorNameText(note.Cell, universe, texts) + QStringLiteral(": ");
    if (!note.Ware)
        return sector + Text::tr("нет маршрута из стартового сектора");
    const EconomyFinding& f = *note.Ware;
    const QString ware = WareText(f.WareClass, f.WareIndex, texts);
    if (f.Kind == EconomyFindingKind::NotProduced)
        return sector + Text::tr("станция %1 потребляет «%2», но ни одна станция галактики этот товар не производит")
                            .arg(f.Station)
                            .arg(ware);
    return sector + Text::tr("станция %1 потребляет «%2», но ни из одного сектора производителей сюда нет маршрута")
                        .arg(f.Station)
                        .arg(ware);
}

} // namespace orrelis
