/*
 * Decodes a response body to text by its declared charset, falling back to UTF-8 when no valid
 * decoder exists for it.
 */
#include "network_call/HttpExchange.h"

#include <QStringDecoder>

QString HttpResponse::text() const
{
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        // 8 is the length of "charset=".
        QByteArray charset = contentType.mid(at + 8).trimmed();
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}
