#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The layout rules of the two faceplate pages, chosen by the faceplate id: which picture, at
// which asset scale or zoom, and where the setup rows stand. Their look is in the pages.
class CorvelFaceplateLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What the classroom page's picture area shows.
    enum PictureArea { Spinner, PlainPicture, LabelledPicture };
    Q_ENUM(PictureArea)
    // Where the microphone and Bluetooth rows stand.
    enum SetupRows {
        NoSetupRows,
        CentredRow, // one row below the picture
        ColumnBelow, // a column below the picture
        ColumnBeside, // a column left of the picture, sharing the row's width with it
    };
    Q_ENUM(SetupRows)

    // The faceplate ids the pages know.
    enum FacePlate {
        CampusHorizontal = 2,
        CampusVertical = 6,
        ClassroomHorizontal = 3,
        ClassroomVertical = 7,
    };
    Q_ENUM(FacePlate)

    static CorvelFaceplateLayout *instance();
    static CorvelFaceplateLayout *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // The campus page: always its plain picture.
    Q_INVOKABLE static QString campusPicture(int facePlateID);
    Q_INVOKABLE static qreal campusAssetScale(int facePlateID);

    // The classroom page.
    Q_INVOKABLE static PictureArea classroomPictureArea(
        bool isLoading, bool isDemoMode, bool isCorvelDeviceAvailable, int facePlateID);
    Q_INVOKABLE static QString classroomPlainPicture(int facePlateID);
    Q_INVOKABLE static QString classroomLabelledPicture(int facePlateID);
    // `widthRatio`: window width / (window height × device pixel ratio).
    Q_INVOKABLE static qreal classroomZoom(int facePlateID, qreal widthRatio);
    // The zoom, lowered where the whole picture (an asset path) would not fit in the area: a
    // window just under the wide ratio would otherwise open the faceplate cut to one corner.
    Q_INVOKABLE static qreal fittedZoom(qreal zoom, const QString &picture, const QSizeF &area, qreal devicePixelRatio);
    // The plain picture's asset scale for the largest width the layout grants it.
    Q_INVOKABLE static qreal calculateScale(
        bool landscape, int facePlateID, qreal maxWidth, bool isDemoMode, bool isPhone);

    // Both pages: `horizontalID`/`verticalID` are the page's own faceplates.
    Q_INVOKABLE static SetupRows setupRows(int facePlateID, int horizontalID, int verticalID, bool landscape);

private:
    CorvelFaceplateLayout() = default;
};
