#include "ui/CompareView.h"

#include "core/TakeSector.h"
#include "ui/DataFileRead.h"
#include "ui/EditorApp.h"
#include "ui/GameText.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orrelis {

namespace {

// What a row of the tree stands for: the cell of its sector (none for the settings and the order) and
// the object of the open galaxy.
constexpr int CellRole = Qt::UserRole;       // -1: no sector
constexpr int KindRole = Qt::UserRole + 1;   // ObjectKind, or -1
constexpr int NumberRole = Qt::UserRole + 2; // the object's number in the open galaxy, 0 for none

QString KindText(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Sun:
        return TFormCompare::tr("Солнце");
    case ObjectKind::Planet:
        return TFormCompare::tr("Планета");
    case ObjectKind::Asteroid:
        return TFormCompare::tr("Астероид");
    case ObjectKind::Station:
        return TFormCompare::tr("Станция");
    case ObjectKind::Ship:
        return TFormCompare::tr("Корабль");
    case ObjectKind::Ware:
        return TFormCompare::tr("Товар");
    }
    return {};
}

QString TextFieldText(std::string_view field) {
    if (field == NameText)
        return TFormCompare::tr("Название");
    if (field == GateTextText)
        return TFormCompare::tr("Текст ворот");
    return TFormCompare::tr("Описание");
}

QString ValuesText(const GalaxyChange& c) {
    return TFormCompare::tr("%1: %2 → %3")
        .arg(QString::fromLatin1(c.Field.data(), static_cast<int>(c.Field.size())))
        .arg(c.A)
        .arg(c.B);
}

QString ObjectText(const GalaxyChange& c) {
    if (c.What == ChangeWhat::ObjectAdded)
        return TFormCompare::tr("%1 %2 — есть только в файле").arg(KindText(c.Kind)).arg(c.NumberB);
    if (c.What == ChangeWhat::ObjectRemoved)
        return TFormCompare::tr("%1 %2 — нет в файле").arg(KindText(c.Kind)).arg(c.NumberA);
    if (c.NumberA == c.NumberB)
        return TFormCompare::tr("%1 %2").arg(KindText(c.Kind)).arg(c.NumberA);
    return TFormCompare::tr("%1 %2 (в файле %3)").arg(KindText(c.Kind)).arg(c.NumberA).arg(c.NumberB);
}

QTreeWidgetItem* Row(QTreeWidgetItem* parent, const QString& text, int cell, int kind = -1, int number = 0) {
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, CellRole, cell);
    item->setData(0, KindRole, kind);
    item->setData(0, NumberRole, number);
    return item;
}

} // namespace

TFormCompare::TFormCompare(EditorApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FormCompare"));
    setWindowTitle(tr("Сравнение"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setWordWrap(true);
    layout->addWidget(FileLabel);
    ChangeTree = new QTreeWidget(this);
    ChangeTree->setObjectName(QStringLiteral("ChangeTree"));
    ChangeTree->setHeaderLabels({tr("Открытая карта → файл")});
    ChangeTree->setMinimumSize(380, 360);
    layout->addWidget(ChangeTree);
    auto* buttons = new QHBoxLayout;
    TakeButton = new QPushButton(tr("Взять из файла"), this);
    TakeButton->setObjectName(QStringLiteral("TakeButton"));
    TakeButton->setToolTip(tr("Сделать выбранный сектор таким, как в файле"));
    CloseButton = new QPushButton(tr("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(TakeButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(TakeButton, &QPushButton::clicked, this, &TFormCompare::TakeButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    connect(ChangeTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { ChangeTreeDoubleClick(item); });
    connect(ChangeTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateTakeButton(); });
    // The window follows every change of the open galaxy, and a galaxy opened in its place.
    auto follow = [this] {
        if (isVisible())
            Refresh();
    };
    connect(&app_, &EditorApp::universeChanged, this, follow);
    connect(&app_, &EditorApp::universeReplaced, this, follow);
    UpdateTakeButton();
}

TFormCompare::~TFormCompare() = default;

bool TFormCompare::OpenFile(const QString& path) {
    OpenedDataFile file = ReadDataFile(path);
    if (!file.Galaxy) {
        app_.Msg().Error(this, file.Message);
        return false;
    }
    // The file's own texts when they lie beside it; without them the cell texts are not compared.
    otherTexts_.reset();
    const QString textsPath = QFileInfo(path).dir().filePath(QStringLiteral("44001.txt"));
    if (QFileInfo::exists(textsPath)) {
        TextDescriptions texts;
        ReadDiagnostics diagnostics;
        if (LoadTextDescriptions(QFile::encodeName(textsPath).toStdString(), texts, diagnostics))
            otherTexts_ = std::move(texts);
    }
    other_ = std::move(file.Galaxy);
    path_ = path;
    FileLabel->setText(HasTexts()
                           ? tr("Файл: %1 (с текстами %2)")
                                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(textsPath))
                           : tr("Файл: %1").arg(QDir::toNativeSeparators(path)));
    Refresh();
    return true;
}

void TFormCompare::Refresh() {
    if (!other_)
        return;
    changes_ = CompareGalaxies(app_.World(), *other_, otherTexts_ ? &app_.Texts() : nullptr,
                               otherTexts_ ? &*otherTexts_ : nullptr);
    marks_ = MarkedCells(changes_);
    Fill();
    emit marksChanged(marks_);
}

void TFormCompare::Fill() {
    // The current row's place, to find it again in the new tree.
    const QTreeWidgetItem* current = ChangeTree->currentItem();
    const int currentCell = current ? current->data(0, CellRole).toInt() : -2;
    ChangeTree->clear();
    if (changes_.empty()) {
        Row(ChangeTree->invisibleRootItem(), tr("Отличий нет"), -1);
        UpdateTakeButton();
        return;
    }
    QTreeWidgetItem* settings = nullptr;
    QTreeWidgetItem* sector = nullptr;
    QTreeWidgetItem* object = nullptr;
    int sectorCell = -1;
    GalaxyChange lastObject;
    for (const GalaxyChange& c : changes_) {
        if (c.What == ChangeWhat::Setting) {
            if (!settings)
                settings = Row(ChangeTree->invisibleRootItem(), tr("Настройки игры"), -1);
            Row(settings, ValuesText(c), -1);
            continue;
        }
        if (c.What == ChangeWhat::SectorOrder) {
            Row(ChangeTree->invisibleRootItem(), tr("Другой порядок секторов в таблице"), -1);
            continue;
        }
        const int cell = c.Y * GridColumns + c.X;
        if (!sector || cell != sectorCell) {
            SectorRecord record;
            const bool here = FindSectorAt(app_.World(), c.X, c.Y, record);
            if (!here && other_)
                FindSectorAt(*other_, c.X, c.Y, record);
            const QString label =
                FromGameText(SectorLabel(here || !otherTexts_ ? app_.Texts() : *otherTexts_, record));
            sector = Row(ChangeTree->invisibleRootItem(),
                         label.isEmpty() ? tr("Сектор %1,%2").arg(c.X).arg(c.Y)
                                         : tr("Сектор %1,%2: %3").arg(c.X).arg(c.Y).arg(label),
                         cell);
            sectorCell = cell;
            object = nullptr;
        }
        switch (c.What) {
        case ChangeWhat::SectorAdded:
            sector->setText(0, sector->text(0) + tr(" — есть только в файле"));
            break;
        case ChangeWhat::SectorRemoved:
            sector->setText(0, sector->text(0) + tr(" — нет в файле"));
            break;
        case ChangeWhat::SectorField:
            Row(sector, ValuesText(c), cell);
            break;
        case ChangeWhat::Text:
            Row(sector,
                tr("%1: «%2» → «%3»")
                    .arg(TextFieldText(c.Field), FromGameText(c.TextA), FromGameText(c.TextB)),
                cell);
            break;
        case ChangeWhat::ObjectAdded:
        case ChangeWhat::ObjectRemoved:
            Row(sector, ObjectText(c), cell, static_cast<int>(c.Kind), static_cast<int>(c.NumberA));
            object = nullptr;
            break;
        case ChangeWhat::ObjectField:
            if (!object || lastObject.Kind != c.Kind || lastObject.NumberA != c.NumberA)
                object =
                    Row(sector, ObjectText(c), cell, static_cast<int>(c.Kind), static_cast<int>(c.NumberA));
            lastObject = c;
            Row(object, ValuesText(c), cell, static_cast<int>(c.Kind), static_cast<int>(c.NumberA));
            break;
        default:
            break;
        }
    }
    ChangeTree->expandAll();
    for (int k = 0; k < ChangeTree->topLevelItemCount(); ++k)
        if (ChangeTree->topLevelItem(k)->data(0, CellRole).toInt() == currentCell)
            ChangeTree->setCurrentItem(ChangeTree->topLevelItem(k));
    UpdateTakeButton();
}

void TFormCompare::UpdateTakeButton() {
    const QTreeWidgetItem* item = ChangeTree->currentItem();
    TakeButton->setEnabled(other_ && item && item->data(0, CellRole).toInt() >= 0);
}

void TFormCompare::TakeButtonClick() {
    const QTreeWidgetItem* item = ChangeTree->currentItem();
    if (!other_ || !item || item->data(0, CellRole).toInt() < 0)
        return;
    const int cell = item->data(0, CellRole).toInt();
    const GridCell at{static_cast<std::uint8_t>(cell % GridColumns),
                      static_cast<std::uint8_t>(cell / GridColumns)};
    const QString step = tr("Взять сектор из файла");
    auto command =
        TakeSectorFrom(app_.Doc(), *other_, otherTexts_ ? &*otherTexts_ : nullptr, at, step.toStdString());
    if (!command) {
        app_.Msg().Error(this,
                         tr("В таблице секторов нет места: сектор %1,%2 не добавлен.").arg(at.X).arg(at.Y));
        return;
    }
    app_.Push(std::move(command), step, at);
}

void TFormCompare::ChangeTreeDoubleClick(QTreeWidgetItem* item) {
    if (!item || item->data(0, CellRole).toInt() < 0)
        return;
    const int cell = item->data(0, CellRole).toInt();
    emit sectorChosen(cell % GridColumns, cell / GridColumns, item->data(0, KindRole).toInt(),
                      item->data(0, NumberRole).toInt());
}

void TFormCompare::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    emit marksChanged(marks_);
}

void TFormCompare::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    emit marksChanged(marks_);
}

} // namespace orrelis
