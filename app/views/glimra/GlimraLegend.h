#pragma once

#include "model_Class/FeedbackModel.h"
#include "model_Class/GlimraModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the status-light page shows: the legend lines of its five sections, chosen from the base
// station's indicator list or the built-in defaults, and the picture of each indicator.
class GlimraLegend
{
public:
    enum class Section { Key, SystemFunctions, SendingAlerts, Alerts, ReceivingAlerts };

    struct Line
    {
        QString picture;
        QString label;
        // Vertical space above the line, in logical pixels (0 for the first line).
        int gapBefore = 0;

        bool operator==(const Line &) const = default;
    };

    static const QList<Section> &sections();
    static QString heading(Section section);

    // Indicator type → legend label.
    static const QHash<QString, QString> &typeLabels();
    // The label of an indicator: its type's label, else the type itself, else empty.
    static QString labelFor(const FeedbackModel &entry);

    // The built-in legend of a section: picture path and label alternately.
    static QStringList systemDefaults();
    static QStringList receivingDefaults();
    static QStringList sendingDefaults();
    static QStringList alertDefaults();

    // The picture of an indicator's colour pattern ("assets/images/<colour>_<pattern>.png").
    static QString getImageForFeedbackType(const FeedbackModel &entry);
    // A colour the base station names may become part of a picture path.
    static bool isColourName(const QString &colour);

    // The lines of a section: the held indicators of its types, in the fetched order, unless in
    // demo mode or none match, in which case its defaults.
    static QList<Line> linesFor(Section section, const std::optional<GlimraModel> &model, bool isDemoMode);

    // The one picture shown in place of the sections (model RQ-410 without an indicator list),
    // or none.
    static std::optional<QString> singlePicture(const std::optional<GlimraModel> &model, const QString &modelCode,
        bool isDemoMode, const QString &campusServer);

private:
    static QStringList typesOf(Section section);
    static QStringList defaultsOf(Section section);
    static int gapOf(Section section);
    static QList<Line> linesOfPairs(const QStringList &pairs, int gap);
};
