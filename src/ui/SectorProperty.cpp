#include "ui/SectorProperty.h"

#include "core/TextDescriptions.h"
#include "ui/DialogWidgets.h"
#include "ui/Forms.h"
#include "ui/GameText.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QValidator>

namespace orrelis {

std::unique_ptr<SectorPropertyValues> SectorPropertyValuesOf(const SectorRecord& sector,
                                                             const GameSettings& settings,
                                                             const CellTexts& texts) {
    auto values = std::make_unique<SectorPropertyValues>();
    values->Sector = sector;
    values->StartSectorX = settings.StartSectorX;
    values->StartSectorY = settings.StartSectorY;
    values->GateText = texts.GateText;
    values->Name = texts.Name;
    values->Description = texts.Description;
    return values;
}

namespace {

constexpr int PreviewWidth = 384;
constexpr int PreviewHeight = 128;
constexpr int LastTexture = 12;

// Refuses, where it is typed or pasted, a character that the game's code page cannot hold and a control
// character, which the one line of the text file cannot hold.
class GameTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        std::string bytes;
        return ToGameText(input, bytes) && IsCellTextLine(bytes) ? Acceptable : Invalid;
    }
};

std::string GameBytes(const QString& text) {
    std::string bytes;
    ToGameText(text, bytes);
    return bytes;
}

// One line of "44001.txt" holds a whole description, so line breaks, tabs and other control characters
// cannot be kept in it.
QString OneLine(const QString& text) {
    return QString::fromStdString(CellTextLine(text.toStdString()));
}

} // namespace

TFormSectorP::TFormSectorP(std::function<QString()> texturesFolder, QWidget* parent)
    : QDialog(parent), texturesFolder_(std::move(texturesFolder)) {
    setObjectName(QStringLiteral("FormSectorP"));
    setWindowTitle(tr("Свойства сектора"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* validator = new GameTextValidator(this);

    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setValidator(validator);
    WayEdit = new QLineEdit(this);
    WayEdit->setObjectName(QStringLiteral("WayEdit"));
    WayEdit->setValidator(validator);

    auto* descriptionBox = new QGroupBox(tr("Описание"), this);
    descriptionBox->setFont(LabelFont());
    DescriptionMemo = new QPlainTextEdit(descriptionBox);
    DescriptionMemo->setObjectName(QStringLiteral("DescriptionMemo"));
    DescriptionMemo->setFont(FieldFont());
    DescriptionMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DescriptionMemo->setFixedHeight(70);
    // Tab moves on to the next control, as in every other field of the dialog.
    DescriptionMemo->setTabChangesFocus(true);
    DescriptionMemo->installEventFilter(this);
    auto* descriptionLayout = new QVBoxLayout(descriptionBox);
    descriptionLayout->addWidget(DescriptionMemo);
    connect(DescriptionMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = DescriptionMemo->toPlainText();
        std::string bytes;
        if (ToGameText(text, bytes) && IsCellTextLine(bytes)) {
            lastDescription_ = text;
            return;
        }
        // Refuse what the text file cannot hold (a character outside the code page, a pasted line
        // break or tab) and keep the cursor where the typing was.
        const int position = DescriptionMemo->textCursor().position();
        const QString mended = OneLine(text);
        std::string mendedBytes;
        const QString kept = ToGameText(mended, mendedBytes) ? mended : lastDescription_;
        QSignalBlocker block(DescriptionMemo);
        DescriptionMemo->setPlainText(kept);
        QTextCursor cursor = DescriptionMemo->textCursor();
        cursor.setPosition(std::min<int>(position, kept.size()));
        DescriptionMemo->setTextCursor(cursor);
        lastDescription_ = kept;
    });

    StartSector = new QCheckBox(tr("Стартовый сектор"), this);
    StartSector->setObjectName(QStringLiteral("StartSector"));
    StartSector->setFont(LabelFont());
    DrawBox = new QCheckBox(tr("Отображать на галакт. карте"), this);
    DrawBox->setObjectName(QStringLiteral("DrawBox"));
    DrawBox->setFont(LabelFont());
    // The flag lives only until the file is closed: the data file has no place for it.
    const QString drawHint =
        tr("Отображать сектор на галактической карте. Файл данных этот признак не хранит (его использует "
           "только экспорт сцены \"00749.bod\"), поэтому при следующем открытии файла флажок снова "
           "установлен.");
    DrawBox->setToolTip(drawHint);
    DrawNote = new QLabel(tr("(в файле не хранится)"), this);
    DrawNote->setObjectName(QStringLiteral("DrawNote"));
    DrawNote->setFont(LabelFont());
    DrawNote->setForegroundRole(QPalette::PlaceholderText);
    DrawNote->setToolTip(drawHint);
    IDMusicTrack = new SpinEdit(0, 1000, 1, 4, this);
    IDMusicTrack->setObjectName(QStringLiteral("IDMusicTrack"));

    auto* textureBox = new QGroupBox(tr("Фон"), this);
    textureBox->setFont(LabelFont());
    TextureBar = new QSlider(Qt::Vertical, textureBox);
    TextureBar->setObjectName(QStringLiteral("TextureBar"));
    TextureBar->setRange(0, LastTexture);
    TextureBar->setPageStep(1);
    TextureBar->setTickPosition(QSlider::TicksBothSides);
    TextureBar->setInvertedAppearance(true);
    TextureBar->setInvertedControls(true);
    TextureBar->setFixedHeight(PreviewHeight);
    Image1 = new QLabel(textureBox);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(PreviewWidth, PreviewHeight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* textureLayout = new QHBoxLayout(textureBox);
    textureLayout->addWidget(TextureBar);
    textureLayout->addWidget(Image1);
    connect(TextureBar, &QSlider::valueChanged, this, &TFormSectorP::TextureChange);

    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    OKBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton(tr("Отмена"), this);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    connect(OKBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(NameEdit, &QLineEdit::editingFinished, this, &TFormSectorP::NameChange);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel(tr("Название"), this), 0, 0);
    grid->addWidget(NameEdit, 0, 1, 1, 3);
    grid->addWidget(MakeLabel(tr("Ворота в"), this), 1, 0);
    grid->addWidget(WayEdit, 1, 1, 1, 3);
    grid->addWidget(StartSector, 2, 0, 1, 2);
    grid->addWidget(MakeLabel(tr("№ муз. трека"), this), 2, 2, Qt::AlignRight);
    grid->addWidget(IDMusicTrack, 2, 3);
    grid->addWidget(DrawBox, 3, 0, 1, 2);
    grid->addWidget(DrawNote, 3, 2, 1, 2, Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBitBtn);
    buttons->addWidget(CancelBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(descriptionBox);
    layout->addWidget(textureBox);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetTabChain({NameEdit, WayEdit, StartSector, IDMusicTrack, DrawBox, DescriptionMemo, TextureBar, OKBitBtn,
                 CancelBitBtn});
    move(WindowPosition::FormSectorP);
}

QString TFormSectorP::SuggestedGateText(const QString& name) {
    static const QString latin = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm");
    int latinCount = 0;
    for (QChar c : name)
        latinCount += latin.contains(c) ? 1 : 0;
    const int others = static_cast<int>(name.size()) - latinCount;
    return (others > latinCount ? QStringLiteral("Путь к системе: ") : QStringLiteral("Way to system: ")) +
           name;
}

QString TFormSectorP::TextureFileName(int texture) {
    return QStringLiteral("%1.bmp").arg(texture, 2, 10, QLatin1Char('0'));
}

void TFormSectorP::NameChange() {
    setWindowTitle(tr("Сектор - ") + NameEdit->text());
    if (WayEdit->text().isEmpty() && !NameEdit->text().isEmpty())
        WayEdit->setText(SuggestedGateText(NameEdit->text()));
}

void TFormSectorP::TextureChange() {
    if (!texturesAvailable_)
        return;
    const QString path = shownTextures_ + QDir::separator() + TextureFileName(TextureBar->value());
    // A missing or unreadable picture leaves an empty preview; the dialog stays usable.
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(picture.copy(0, 0, PreviewWidth, PreviewHeight)));
}

void TFormSectorP::FormShow(const SectorPropertyValues& values) {
    const SectorRecord& sector = values.Sector;
    wasStart_ = values.StartSectorX == sector.X && values.StartSectorY == sector.Y;
    shownTextures_ = texturesFolder_();
    texturesAvailable_ = QFileInfo(shownTextures_).isDir();
    NameEdit->setText(FromGameText(values.Name));
    WayEdit->setText(FromGameText(values.GateText));
    DescriptionMemo->setPlainText(OneLine(FromGameText(values.Description)));
    StartSector->setChecked(wasStart_);
    {
        // TextureChange runs once below, whether or not the value moved.
        QSignalBlocker block(TextureBar);
        TextureBar->setValue(sector.Texture);
    }
    DrawBox->setChecked(sector.ShowOnMap);
    IDMusicTrack->ShowValue(sector.MusicTrack);
    NameChange();
    TextureChange();
    FocusVisibly(NameEdit);
}

bool TFormSectorP::ApplyOk(SectorPropertyValues& values) const {
    SectorRecord& sector = values.Sector;
    const int music = IDMusicTrack->TextEmpty() ? 0 : IDMusicTrack->TypedValue();
    bool changed = StartSector->isChecked() != wasStart_ || TextureBar->value() != sector.Texture ||
                   music != sector.MusicTrack;
    auto store = [&changed](const QString& text, std::string& stored) {
        const std::string bytes = GameBytes(text);
        if (bytes != stored) {
            stored = bytes;
            changed = true;
        }
    };
    store(NameEdit->text(), values.Name);
    store(WayEdit->text(), values.GateText);
    store(OneLine(DescriptionMemo->toPlainText()), values.Description);

    sector.Texture = static_cast<std::uint8_t>(TextureBar->value());
    sector.ShowOnMap = DrawBox->isChecked();
    sector.MusicTrack = static_cast<std::uint16_t>(music);
    if (StartSector->isChecked()) {
        values.StartSectorX = sector.X;
        values.StartSectorY = sector.Y;
    } else if (values.StartSectorX == sector.X && values.StartSectorY == sector.Y) {
        values.StartSectorY = NoStartSectorRow;
    }
    return changed;
}

bool TFormSectorP::Edit(SectorPropertyValues& values, bool& changed) {
    changed = false;
    FormShow(values);
    if (exec() != QDialog::Accepted)
        return false;
    changed = ApplyOk(values);
    return true;
}

bool TFormSectorP::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the description would start a new line and Ctrl+Tab would write a tab, which the text file
    // cannot hold.
    if (watched == DescriptionMemo && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool controlTab = (key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
                                keyEvent->modifiers().testFlag(Qt::ControlModifier);
        if (key == Qt::Key_Return || key == Qt::Key_Enter || controlTab)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orrelis
