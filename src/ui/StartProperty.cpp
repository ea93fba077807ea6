#include "ui/StartProperty.h"

#include "core/StartSettingsRules.h"
#include "ui/DialogWidgets.h"
#include "ui/Forms.h"
#include "ui/GameText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orrelis {

namespace {

QComboBox* MakeList(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(FieldFont());
    box->setMinimumWidth(200);
    return box;
}

QCheckBox* MakeCheck(const char* name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(LabelFont());
    return box;
}

void FillWares(QComboBox* box, const TextDescriptions& texts, const std::vector<int>& wares) {
    box->clear();
    for (int ware : wares)
        box->addItem(FromGameText(texts.WareName(ware)));
}

} // namespace

TFormStart::TFormStart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormStart"));
    setWindowTitle(tr("Настройки игры"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    SectorsBox = MakeList("SectorsBox", this);
    RaceBox = MakeList("RaceBox", this);
    ObjectBox = MakeList("ObjectBox", this);
    ShieldsBox = MakeList("ShieldsBox", this);
    WeaponsBox = MakeList("WeaponsBox", this);
    KolShields = new SpinEdit(0, 9, 1, 1, this);
    KolShields->setObjectName(QStringLiteral("KolShields"));
    GateDistance = new SpinEdit(0, CoordinateLimit, 1000, 10, this);
    GateDistance->setObjectName(QStringLiteral("GateDistance"));
    CheatEnabled = MakeCheck("CheatEnabled", tr("Режим отладки"), this);
    ParanidNames = MakeCheck("ParanidNames", tr("Паранидские имена слитно"), this);
    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    OKBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton(tr("Отмена"), this);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));

    // Only the user's choices run the rules; filling the lists does not.
    connect(RaceBox, &QComboBox::activated, this, &TFormStart::RaceBoxChange);
    connect(ObjectBox, &QComboBox::activated, this, &TFormStart::ObjectBoxChange);
    connect(KolShields, &SpinEdit::Entered, this, &TFormStart::KolShieldsChange);
    connect(KolShields, &SpinEdit::Left, this, &TFormStart::KolShieldsChange);
    connect(GateDistance, &SpinEdit::Entered, this, &TFormStart::GateDistanceChange);
    connect(GateDistance, &SpinEdit::Left, this, &TFormStart::GateDistanceChange);
    connect(OKBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(MakeLabel(tr("Стартовый сектор"), this), row, 0);
    grid->addWidget(SectorsBox, row++, 1, 1, 2);
    grid->addWidget(MakeLabel(tr("Стартовый корабль"), this), row, 0);
    grid->addWidget(RaceBox, row, 1);
    grid->addWidget(ObjectBox, row++, 2);
    grid->addWidget(MakeLabel(tr("Тип щитов"), this), row, 0);
    grid->addWidget(ShieldsBox, row++, 1, 1, 2);
    grid->addWidget(MakeLabel(tr("Количество щитов"), this), row, 0);
    grid->addWidget(KolShields, row++, 1, Qt::AlignLeft);
    grid->addWidget(MakeLabel(tr("Тип оружия"), this), row, 0);
    grid->addWidget(WeaponsBox, row++, 1, 1, 2);
    grid->addWidget(MakeLabel(tr("Расстояние от ворот до центра сектора"), this), row, 0);
    grid->addWidget(GateDistance, row++, 1);
    grid->addWidget(CheatEnabled, row++, 0, 1, 3);
    grid->addWidget(ParanidNames, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBitBtn);
    buttons->addWidget(CancelBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetTabChain({SectorsBox, RaceBox, ObjectBox, ShieldsBox, KolShields, WeaponsBox, GateDistance,
                 CheatEnabled, ParanidNames, OKBitBtn, CancelBitBtn});
    move(WindowPosition::FormStart);
}

void TFormStart::FormShow(const Universe& universe, const TextDescriptions& texts,
                          const GameSettings& settings) {
    texts_ = &texts;
    QStringList items;
    for (const SectorRecord& sector : universe.Sectors)
        items << FromGameText(StartSectorItemText(texts, sector));
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    SectorsBox->clear();
    SectorsBox->addItems(items);
    SectorsBox->setCurrentIndex(-1);
    for (int k = 0; k < items.size(); ++k) {
        int column = 0, row = 0;
        if (ParseStartSectorItem(items[k].toStdString(), column, row) && column == settings.StartSectorX &&
            row == settings.StartSectorY) {
            SectorsBox->setCurrentIndex(k);
            break;
        }
    }

    race_ = settings.StartShipRace;
    shipType_ = settings.StartShipType;
    RaceBox->clear();
    const std::vector<std::string> races = texts.RaceList();
    for (int race = 1; race <= StartShipRaceCount && race <= static_cast<int>(races.size()); ++race)
        RaceBox->addItem(FromGameText(races[race - 1]));
    RaceBox->setCurrentIndex(race_ >= 1 && race_ <= RaceBox->count() ? race_ - 1 : -1);
    RaceBoxChange();

    FillWares(ShieldsBox, texts, ShieldWareNumbers());
    ShieldsBox->setCurrentIndex(settings.ShieldType < ShieldsBox->count() ? settings.ShieldType : -1);
    KolShields->ShowValue(settings.ShieldCount);
    FillWares(WeaponsBox, texts, WeaponWareNumbers());
    WeaponsBox->setCurrentIndex(settings.WeaponType < WeaponsBox->count() ? settings.WeaponType : -1);
    GateDistance->ShowValue(std::clamp<std::int32_t>(settings.GateDistance, 0, CoordinateLimit));
    CheatEnabled->setChecked(settings.DebugMode);
    ParanidNames->setChecked(settings.ParanidNamesJoined);
    // The focus starts on the first control, shown as a keyboard focus, so that the first key press goes
    // where the user sees it.
    FocusVisibly(SectorsBox);
}

void TFormStart::RaceBoxChange() {
    const int newRace = RaceBox->currentIndex() + 1; // 0 when nothing is chosen
    ObjectBox->clear();
    if (texts_ && newRace >= 1)
        for (const std::string& name : texts_->ShipTypeNames(newRace))
            ObjectBox->addItem(FromGameText(name));
    const StartShipChoice choice = StartShipAfterRaceChange(race_, newRace, shipType_);
    ObjectBox->setCurrentIndex(choice.Position);
    shipType_ = choice.ShipType;
    race_ = newRace;
}

void TFormStart::ObjectBoxChange() {
    const int position = ObjectBox->currentIndex();
    if (race_ < 1 || position < 0)
        return;
    const std::vector<std::uint8_t>& codes = ShipTypeCodes(race_);
    if (position < static_cast<int>(codes.size()))
        shipType_ = codes[position];
}

void TFormStart::KolShieldsChange() {
    const QString text = KolShields->lineEdit()->text();
    if (text.isEmpty() || text == QLatin1String("-"))
        KolShields->ShowValue(0);
}

void TFormStart::GateDistanceChange() {
    const QString text = GateDistance->lineEdit()->text();
    bool ok = false;
    const qlonglong typed = text.toLongLong(&ok);
    // Digits beyond the 64-bit range can only mean "too large".
    const std::int64_t value = text.isEmpty() ? 0
                               : ok           ? typed
                                              : (text.startsWith(QLatin1Char('-')) ? 0 : CoordinateLimit);
    GateDistance->ShowValue(CheckedGateDistance(value));
}

bool TFormStart::ApplyOk(GameSettings& settings) {
    KolShieldsChange();
    GateDistanceChange();
    GameSettings edited = settings;
    int column = 0, row = 0;
    if (SectorsBox->currentIndex() >= 0 &&
        ParseStartSectorItem(SectorsBox->currentText().toStdString(), column, row)) {
        edited.StartSectorX = static_cast<std::uint8_t>(column);
        edited.StartSectorY = static_cast<std::uint8_t>(row);
    }
    edited.GateDistance = GateDistance->value();
    edited.DebugMode = CheatEnabled->isChecked();
    edited.ParanidNamesJoined = ParanidNames->isChecked();
    edited.StartShipRace = static_cast<std::uint8_t>(race_);
    edited.StartShipType = shipType_;
    if (ShieldsBox->currentIndex() >= 0)
        edited.ShieldType = static_cast<std::uint8_t>(ShieldsBox->currentIndex());
    edited.ShieldCount = static_cast<std::uint8_t>(KolShields->value());
    if (WeaponsBox->currentIndex() >= 0)
        edited.WeaponType = static_cast<std::uint8_t>(WeaponsBox->currentIndex());
    const bool changed = !(edited == settings);
    settings = edited;
    return changed;
}

bool TFormStart::Edit(const Universe& universe, const TextDescriptions& texts, GameSettings& settings) {
    FormShow(universe, texts, settings);
    if (exec() != QDialog::Accepted)
        return false;
    return ApplyOk(settings);
}

} // namespace orrelis
