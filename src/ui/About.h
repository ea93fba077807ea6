#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace orrelis {

// "О программе": the program's name and version, its authors and licence and the two web sites, whose
// addresses open in the desktop's web browser.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);

    void Label4Click();
    void Label5Click();
    // The address that a link label opens: its text behind the web scheme.
    static QUrl LinkOf(const QLabel* label);

    // How a link is opened; the desktop's URL handler unless a test puts something else here.
    std::function<void(const QUrl&)> OpenUrl;

    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Licence = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* OKBitBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orrelis
