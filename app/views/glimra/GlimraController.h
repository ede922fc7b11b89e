#pragma once

#include "routes/ControllerWithBackground.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Controller of the status-light page: its background, the fetch of the base station's indicator
// list and the legend built from what is held.
class GlimraController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    // The one picture shown instead of the sections; empty when the sections show.
    Q_PROPERTY(QString singlePicture READ singlePicture NOTIFY legendChanged)
    // Section id ("key", "system", "sending", "alerts", "receiving") → {heading, lines}; each line
    // is {picture, label, gapBefore}.
    Q_PROPERTY(QVariantMap sections READ sections NOTIFY legendChanged)

public:
    explicit GlimraController(QObject *parent = nullptr);

    void onReady() override;

    QString singlePicture() const { return _singlePicture; }
    QVariantMap sections() const { return _sections; }

    void fetchGlimra();

signals:
    void legendChanged();

private:
    void rebuildLegend();

    QString _singlePicture;
    QVariantMap _sections;
};
