#include "ui/About.h"

#include "orrelis/Version.h"
#include "ui/Forms.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orrelis {

namespace {

constexpr int ClientWidth = 306;
constexpr int ClientHeight = 169;

QFont TitleFont() {
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(21);
    font.setBold(true);
    return font;
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    return label;
}

QLabel* Link(const char* name, const QString& address, QWidget* parent) {
    auto* label = new QLabel(address, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr("О программе"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    Label1 = new QLabel(QStringLiteral("Orrelis Map Editor"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(TitleFont());
    Label6 = new QLabel(QString::fromUtf8(ProjectVersion), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(TitleFont());
    QPalette hot = Label6->palette();
    hot.setColor(QPalette::WindowText, palette().color(QPalette::Link));
    Label6->setPalette(hot);

    auto* label2 = new QLabel(tr("Автор:"), this);
    auto* label3 = new QLabel(tr("Команда проекта orrelis-map"), this);
    auto* staticText1 = new QLabel(QStringLiteral("orrelis-map@example.org"), this);
    staticText1->setStyleSheet(QStringLiteral("color: navy;"));
    staticText1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* licenceCaption = new QLabel(tr("Лицензия:"), this);
    Licence = new QLabel(tr("%1, свободная программа").arg(QString::fromUtf8(LicenceName)), this);
    Licence->setObjectName(QStringLiteral("Licence"));
    auto* bevel4 = new QFrame(this);
    bevel4->setFrameShape(QFrame::HLine);
    bevel4->setFrameShadow(QFrame::Sunken);

    Label4 = Link("Label4", QStringLiteral("orrelis-map.example.org"), this);
    Label5 = Link("Label5", QStringLiteral("orrelis-game.example.org"), this);
    Label4->installEventFilter(this);
    Label5->installEventFilter(this);

    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    OKBitBtn->setDefault(true);
    connect(OKBitBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* title = new QHBoxLayout;
    title->addWidget(Label1);
    title->addWidget(Label6);
    title->addStretch();
    auto* author = new QGridLayout;
    author->addWidget(label2, 0, 0);
    author->addWidget(label3, 0, 1);
    author->addWidget(staticText1, 1, 1);
    author->addWidget(licenceCaption, 2, 0);
    author->addWidget(Licence, 2, 1);
    author->setColumnStretch(1, 1);
    auto* links = new QGridLayout;
    links->addWidget(Caption(tr("Сайт редактора:"), this), 0, 0);
    links->addWidget(Label4, 0, 1);
    links->addWidget(Caption(tr("Сайт игры:"), this), 1, 0);
    links->addWidget(Label5, 1, 1);
    links->setColumnStretch(1, 1);
    auto* button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(OKBitBtn);
    button->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(3);
    layout->addLayout(title);
    layout->addLayout(author);
    layout->addWidget(bevel4);
    layout->addLayout(links);
    layout->addLayout(button);
    const QSize needed = layout->sizeHint();
    setFixedSize(std::max(ClientWidth, needed.width()), std::max(ClientHeight, needed.height()));
    move(WindowPosition::FormAbout);
}

QUrl TFormAbout::LinkOf(const QLabel* label) {
    return QUrl(QStringLiteral("https://") + label->text());
}

void TFormAbout::Label4Click() {
    OpenUrl(LinkOf(Label4));
}

void TFormAbout::Label5Click() {
    OpenUrl(LinkOf(Label5));
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label4)
            Label4Click();
        else if (watched == Label5)
            Label5Click();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orrelis
