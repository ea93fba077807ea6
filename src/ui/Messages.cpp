#include "ui/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orrelis {

// The application's own title: the caption of its message boxes. It is not the display name of the
// application, which the window system would append to every window's caption.
QString ApplicationTitle() {
    return QCoreApplication::translate("orrelis::Messages", "Редактор карты Orrelis");
}

QString DataFileFilter() {
    return QCoreApplication::translate("orrelis::Messages", "Файл ресурсов (*.obj);;Все файлы (*)");
}

void MessageBoxMessages::Error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

Messages::SaveAnswer MessageBoxMessages::AskSaveChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::NoButton, parent);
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
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Messages::RecoveryAnswer MessageBoxMessages::AskRecovery(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* recover = box.addButton(QCoreApplication::translate("orrelis::Messages", "Восстановить"),
                                         QMessageBox::AcceptRole);
    QPushButton* saved = box.addButton(QCoreApplication::translate("orrelis::Messages", "Открыть сохранённую"),
                                       QMessageBox::RejectRole);
    QPushButton* remove =
        box.addButton(QCoreApplication::translate("orrelis::Messages", "Удалить"), QMessageBox::DestructiveRole);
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
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("orrelis::Messages", "Сохранить как"), folder, DataFileFilter());
}

} // namespace orrelis
