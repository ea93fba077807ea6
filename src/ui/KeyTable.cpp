#include "ui/KeyTable.h"

#include <QCoreApplication>
#include <QStringList>

namespace orrelis {

namespace {

QList<QKeySequence> Arrows(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QKeySequence(modifiers | Qt::Key_Left), QKeySequence(modifiers | Qt::Key_Right),
            QKeySequence(modifiers | Qt::Key_Up), QKeySequence(modifiers | Qt::Key_Down)};
}

std::vector<KeyBinding> MakeKeyTable() {
    constexpr KeyWindow Map = KeyWindow::GalaxyMap;
    constexpr KeyWindow Sector = KeyWindow::SectorEditor;
    using K = QKeySequence;
    // One binding to a line, as far as the width allows.
    // clang-format off
    return {
        // The galaxy map: the main window's menus, then what its map's key handler takes.
        {Map, "FileNewItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Новая пустая галактика"),
         {K(Qt::CTRL | Qt::Key_N)}},
        {Map, "FileOpenItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Загрузить карту из файла"),
         {K(Qt::CTRL | Qt::Key_O)}},
        {Map, "FileSaveItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Сохранить карту"), {K(Qt::CTRL | Qt::Key_S)}},
        {Map, "FileCheckItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Проверить карту на ошибки"),
         {K(Qt::Key_F7)}},
        {Map, "EditUndoItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Отменить последнее изменение"),
         {K(Qt::CTRL | Qt::Key_Z)}},
        {Map, "EditRedoItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Повторить отменённое изменение"),
         {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {Map, "EditHistoryItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "История изменений"),
         {K(Qt::CTRL | Qt::Key_H)}},
        {Map, "EditNewItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Создать новый сектор"), {K(Qt::Key_Insert)}},
        // Ctrl+X, Ctrl+C and Ctrl+V, the keys of other editors, after the forms that the tool tips name.
        {Map, "EditCutItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Вырезать сектор"),
         {K(Qt::SHIFT | Qt::Key_Delete), K(Qt::CTRL | Qt::Key_X)}},
        {Map, "EditCopyItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Копировать сектор"),
         {K(Qt::CTRL | Qt::Key_Insert), K(Qt::CTRL | Qt::Key_C)}},
        {Map, "EditPasteItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Вставить сектор"),
         {K(Qt::SHIFT | Qt::Key_Insert), K(Qt::CTRL | Qt::Key_V)}},
        {Map, "EditDeleteItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Удалить сектор"), {K(Qt::Key_Delete)}},
        // Enter on the keypad and Return on the main keyboard.
        {Map, "EditSectorItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Редактирование сектора"),
         {K(Qt::Key_Enter), K(Qt::Key_Return)}},
        {Map, "EditPropertyItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Свойства сектора"), {K(Qt::Key_I)}},
        {Map, "EditFindItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Найти сектор или объект"),
         {K(Qt::CTRL | Qt::Key_F)}},
        {Map, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Выбрать соседнюю клетку"), Arrows()},
        {Map, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Открыть или закрыть ворота в эту сторону"),
         Arrows(Qt::ControlModifier)},
        {Map, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Убрать маршрут с карты"), {K(Qt::Key_Escape)}},

        // The sector editor: its menus and keys of the window, then what its key handler takes.
        {Sector, "PropertyItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Свойства сектора"), {K(Qt::Key_I)}},
        {Sector, "CloseItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Закрыть редактор сектора"),
         {K(Qt::Key_Escape)}},
        {Sector, "UndoItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Отменить последнее изменение"),
         {K(Qt::CTRL | Qt::Key_Z)}},
        {Sector, "RedoItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Повторить отменённое изменение"),
         {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {Sector, "CreateSunItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Добавить солнце"),
         {K(Qt::CTRL | Qt::Key_S)}},
        {Sector, "CreatePlanetItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Добавить планету"),
         {K(Qt::CTRL | Qt::Key_P)}},
        {Sector, "CreateAsteroidItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Добавить астероид"),
         {K(Qt::CTRL | Qt::Key_A)}},
        {Sector, "CreateStationItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Добавить станцию"),
         {K(Qt::CTRL | Qt::Key_F)}},
        {Sector, "CreateShipItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Добавить корабль"),
         {K(Qt::CTRL | Qt::Key_B)}},
        {Sector, "DeleteItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Удалить выбранные объекты"),
         {K(Qt::Key_Delete)}},
        {Sector, "CopyItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Копировать выбранные объекты"),
         {K(Qt::CTRL | Qt::Key_C)}},
        {Sector, "PasteItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Вставить объекты"),
         {K(Qt::CTRL | Qt::Key_V)}},
        {Sector, "DuplicateItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Дублировать выбранные объекты"),
         {K(Qt::CTRL | Qt::Key_D)}},
        {Sector, "NextStationKey", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Выбрать следующую станцию"),
         {K(Qt::Key_Q)}},
        {Sector, "XYZItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Сменить плоскость: X-Y или X-Z"),
         {K(Qt::Key_Insert)}},
        {Sector, "ScaleUpItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Увеличить масштаб"), {K(Qt::Key_PageUp)}},
        {Sector, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Увеличить масштаб"),
         {K(Qt::Key_Plus), K(Qt::Key_Equal)}},
        {Sector, "ScaleDownItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Уменьшить масштаб"),
         {K(Qt::Key_PageDown)}},
        {Sector, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Уменьшить масштаб"), {K(Qt::Key_Minus)}},
        {Sector, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Уменьшить масштаб до предела"), {K(Qt::Key_End)}},
        {Sector, "ShowAllItem", QT_TRANSLATE_NOOP("orrelis::KeyTable", "Показать все объекты сектора"),
         {K(Qt::Key_Home)}},
        {Sector, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Свойства выбранного объекта"),
         {K(Qt::Key_Enter), K(Qt::Key_Return)}},
        {Sector, nullptr, QT_TRANSLATE_NOOP("orrelis::KeyTable", "Сдвинуть выбранный объект"), Arrows()},
    };
    // clang-format on
}

} // namespace

const std::vector<KeyBinding>& KeyTable() {
    static const std::vector<KeyBinding> table = MakeKeyTable();
    return table;
}

QList<QKeySequence> CommandKeys(KeyWindow window, const QString& command) {
    for (const KeyBinding& binding : KeyTable())
        if (binding.Window == window && binding.Command && command == QLatin1String(binding.Command))
            return binding.Keys;
    return {};
}

QString KeysText(const QList<QKeySequence>& keys) {
    QStringList names;
    for (const QKeySequence& key : keys)
        names << key.toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

QString KeyWhatText(const KeyBinding& binding) {
    return QCoreApplication::translate("orrelis::KeyTable", binding.What);
}

QString KeyWindowText(KeyWindow window) {
    return window == KeyWindow::GalaxyMap
               ? QCoreApplication::translate("orrelis::KeyTable", "Карта галактики")
               : QCoreApplication::translate("orrelis::KeyTable", "Редактор сектора");
}

} // namespace orrelis
