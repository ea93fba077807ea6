#include "ui/SectorClipboard.h"

#include "json/UniverseJson.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>

namespace orrelis {

void PutObjectsOnClipboard(const ObjectClipboard& objects) {
    const QByteArray json = QByteArray::fromStdString(ObjectsJson(objects));
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(SectorObjectsMimeType), json);
    data->setText(QString::fromUtf8(json));
    QGuiApplication::clipboard()->setMimeData(data);
}

ClipboardContent ObjectsOnClipboard(ObjectClipboard& objects, QString& error) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return ClipboardContent::Nothing;
    QByteArray json;
    if (data->hasFormat(QString::fromLatin1(SectorObjectsMimeType)))
        json = data->data(QString::fromLatin1(SectorObjectsMimeType));
    else if (data->hasText())
        json = data->text().toUtf8();
    if (json.trimmed().isEmpty())
        return ClipboardContent::Nothing;
    std::string message;
    if (!ObjectsFromJson(std::string_view(json.constData(), std::size_t(json.size())), objects, message)) {
        error = QString::fromStdString(message);
        return ClipboardContent::Refused;
    }
    return ClipboardContent::Objects;
}

} // namespace orrelis
