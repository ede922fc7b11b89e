/*
 * Decides what the status-light legend shows, as pure functions over the indicator list, the demo
 * flag and the session values passed in. linesFor filters the list by the section's types and
 * gives each match a picture and a label; if nothing matches, it pairs up the built-in defaults
 * instead. singlePicture is a separate question, which a caller asks to learn whether one picture
 * replaces the sections. The type strings in typeLabels and typesOf have to agree, as do the
 * picture names and the resource files.
 */
#include "views/glimra/GlimraLegend.h"

#include <QFile>

#include <algorithm>

namespace {
const QString imageFolder = QStringLiteral("assets/images/");

// "red" and "strobe" give "assets/images/red_strobe.png". The path has no ":/" prefix; code that
// opens the resource adds it.
QString picture(const QString &colour, const QString &pattern)
{
    return imageFolder + colour + QLatin1Char('_') + pattern + QStringLiteral(".png");
}

// A colour of the set that has a picture for the pattern; any other is drawn grey, the dark light.
QString drawnPicture(const QString &colour, const QString &pattern)
{
    // The name is checked before it goes into a path, so text from the base station can't add
    // separators or dots. A well-formed colour without a resource for this pattern also turns
    // grey.
    if (GlimraLegend::isColourName(colour) && QFile::exists(QStringLiteral(":/") + picture(colour, pattern)))
        return picture(colour, pattern);
    return picture(QStringLiteral("grey"), pattern);
}
} // namespace

const QList<GlimraLegend::Section> &GlimraLegend::sections()
{
    static const QList<Section> all
        = {Section::Key, Section::SystemFunctions, Section::SendingAlerts, Section::Alerts, Section::ReceivingAlerts};
    return all;
}

QString GlimraLegend::heading(Section section)
{
    switch (section) {
    case Section::Key:
        return QStringLiteral("KEY");
    case Section::SystemFunctions:
        return QStringLiteral("SYSTEM FUNCTIONS");
    case Section::SendingAlerts:
        return QStringLiteral("SENDING ALERTS");
    case Section::Alerts:
        return QStringLiteral("ALERTS");
    case Section::ReceivingAlerts:
        return QStringLiteral("RECEIVING ALERTS");
    }
    return {};
}

const QHash<QString, QString> &GlimraLegend::typeLabels()
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("sys-on"), QStringLiteral("System On & Mics Active")},
        {QStringLiteral("solo"), QStringLiteral("Solo (Teacher Mics Only)")},
        {QStringLiteral("mic-reg"), QStringLiteral("Ready to Register (Pair) a Mic")},
        {QStringLiteral("paging"), QStringLiteral("Announcements & Bells")},
        {QStringLiteral("intercom"), QStringLiteral("Intercom")},
        {QStringLiteral("alert-delivered"), QStringLiteral("Your alert has been delivered")},
        {QStringLiteral("alert-ack"), QStringLiteral("Your alert has been acknowledged")},
        {QStringLiteral("attention"), QStringLiteral("An alert has been pressed on campus")},
        {QStringLiteral("priority-1"), QStringLiteral("Priority Alert 1")},
        {QStringLiteral("priority-2"), QStringLiteral("Priority Alert 2")},
        {QStringLiteral("priority-3"), QStringLiteral("Priority Alert 3")},
        {QStringLiteral("priority-4"), QStringLiteral("Priority Alert 4")},
        {QStringLiteral("priority-5"), QStringLiteral("Priority Alert 5")},
    };
    return labels;
}

QString GlimraLegend::labelFor(const FeedbackModel &entry)
{
    if (!entry.type)
        return {};
    // linesFor passes only types listed in typesOf, and those all have a label here, so the raw
    // type shows up only for other callers.
    return typeLabels().value(*entry.type, *entry.type);
}

// Strings go in twos, picture then label. An odd count would make linesOfPairs drop the last
// string, and a missing one in the middle would shift every later pair.
QStringList GlimraLegend::systemDefaults()
{
    return {QStringLiteral("assets/images/white_solid.png"), QStringLiteral("System On & Mics Active"),
        QStringLiteral("assets/images/yellow_solid.png"), QStringLiteral("Solo (Teacher Mics Only)"),
        QStringLiteral("assets/images/green_strobe.png"), QStringLiteral("Ready to Register (Pair) a Mic")};
}

QStringList GlimraLegend::receivingDefaults()
{
    return {QStringLiteral("assets/images/blue_solid.png"), QStringLiteral("Intercom"),
        QStringLiteral("assets/images/magenta_flashing.png"), QStringLiteral("Announcements & Bells")};
}

QStringList GlimraLegend::sendingDefaults()
{
    return {QStringLiteral("assets/images/orange_flashing.png"), QStringLiteral("Your alert has been delivered"),
        QStringLiteral("assets/images/orange_solid.png"), QStringLiteral("Your alert has been acknowledged"),
        QStringLiteral("assets/images/orange_strobe.png"), QStringLiteral("An alert has been pressed on campus")};
}

QStringList GlimraLegend::alertDefaults()
{
    return {QStringLiteral("assets/images/red_flashing.png"), QStringLiteral("Priority Alert 1"),
        QStringLiteral("assets/images/blue_strobe.png"), QStringLiteral("Priority Alert 2"),
        QStringLiteral("assets/images/red_flashing.png"), QStringLiteral("Priority Alert 3"),
        QStringLiteral("assets/images/blue_strobe.png"), QStringLiteral("Priority Alert 4"),
        QStringLiteral("assets/images/yellow_flashing.png"), QStringLiteral("Priority Alert 5")};
}

// Accepts 1 to 16 letters from a to z. Upper case fails, so callers lower-case the name first.
bool GlimraLegend::isColourName(const QString &colour)
{
    // The empty name needs its own test, because all_of is true for an empty range.
    if (colour.isEmpty() || colour.size() > 16)
        return false;
    return std::all_of(colour.cbegin(), colour.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

// Chooses the pattern by the first test that matches: disabled, both colours black, strobing,
// equal colours, and otherwise flashing. Each answer names a picture, so incomplete entries still
// draw something.
QString GlimraLegend::getImageForFeedbackType(const FeedbackModel &entry)
{
    // Missing fields become empty strings. An entry with neither colour nor strobe therefore
    // counts as two equal colours and ends as grey_solid, since the empty name is no colour.
    const QString color1 = entry.color1.value_or(QString()).toLower();
    const QString color2 = entry.color2.value_or(QString()).toLower();
    const QString strobe = entry.strobe.value_or(QString()).toLower();
    const QString black = QStringLiteral("black");

    // An entry that doesn't say whether it is enabled counts as enabled.
    if (!entry.enabled.value_or(true))
        return picture(QStringLiteral("grey"), QStringLiteral("solid"));
    if (color1 == black && color2 == black)
        return picture(QStringLiteral("grey"), strobe.isEmpty() ? QStringLiteral("solid") : QStringLiteral("strobe"));
    // A strobe outranks the second colour: "red", "black" and strobe "on" give red_strobe, while
    // strobe "off" goes on to the colour comparison.
    if (!strobe.isEmpty() && strobe != QLatin1String("off"))
        return drawnPicture(color1, QStringLiteral("strobe"));
    if (color2 == color1)
        return drawnPicture(color1, QStringLiteral("solid"));
    // Two different colours mean flashing, and only the first one names the picture: "blue" with
    // "black" gives blue_flashing.
    return drawnPicture(color1, QStringLiteral("flashing"));
}

// The types that belong to each section, matched exactly and with case. No type is listed twice,
// so an indicator appears in one section at most. Key has none because linesFor returns its fixed
// lines before asking.
QStringList GlimraLegend::typesOf(Section section)
{
    switch (section) {
    case Section::Key:
        return {};
    case Section::SystemFunctions:
        return {QStringLiteral("sys-on"), QStringLiteral("solo"), QStringLiteral("mic-reg")};
    case Section::SendingAlerts:
        return {QStringLiteral("alert-delivered"), QStringLiteral("alert-ack"), QStringLiteral("attention")};
    case Section::Alerts:
        return {QStringLiteral("priority-1"), QStringLiteral("priority-2"), QStringLiteral("priority-3"),
            QStringLiteral("priority-4"), QStringLiteral("priority-5")};
    case Section::ReceivingAlerts:
        return {QStringLiteral("paging"), QStringLiteral("intercom")};
    }
    return {};
}

QStringList GlimraLegend::defaultsOf(Section section)
{
    switch (section) {
    case Section::Key:
        return {};
    case Section::SystemFunctions:
        return systemDefaults();
    case Section::SendingAlerts:
        return sendingDefaults();
    case Section::Alerts:
        return alertDefaults();
    case Section::ReceivingAlerts:
        return receivingDefaults();
    }
    return {};
}

int GlimraLegend::gapOf(Section section)
{
    return section == Section::SendingAlerts ? 14 : 12;
}

QList<GlimraLegend::Line> GlimraLegend::linesOfPairs(const QStringList &pairs, int gap)
{
    QList<Line> lines;
    // Testing i + 1 keeps the label index in range. Six strings with a gap of 12 give three lines
    // with gaps 0, 12 and 12.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        lines.append({pairs.at(i), pairs.at(i + 1), lines.isEmpty() ? 0 : gap});
    return lines;
}

QList<GlimraLegend::Line> GlimraLegend::linesFor(
    Section section, const std::optional<GlimraModel> &model, bool isDemoMode)
{
    if (section == Section::Key) {
        return {{QStringLiteral("assets/images/grey_solid.png"), QStringLiteral("Solid"), 0},
            {QStringLiteral("assets/images/grey_flashing.png"), QStringLiteral("Flashing"), 12},
            {QStringLiteral("assets/images/grey_strobe.png"), QStringLiteral("Strobe"), 7}};
    }
    const int gap = gapOf(section);
    QList<Line> lines;
    // Demo mode ignores a held list. The order of the tests matters: the model must be known to
    // exist before its feedback is looked at.
    if (!isDemoMode && model && model->feedback) {
        const QStringList types = typesOf(section);
        for (const FeedbackModel &entry : *model->feedback) {
            // Entries sharing a type each get a line, and a disabled one stays listed with the
            // grey picture. The gap is worked out before the append, so the first match gets 0.
            if (entry.type && types.contains(*entry.type))
                lines.append({getImageForFeedbackType(entry), labelFor(entry), lines.isEmpty() ? 0 : gap});
        }
    }
    // The fallback works per section: a list holding only "paging" gives ReceivingAlerts that one
    // line, without the default Intercom line, while the other sections show their defaults.
    return lines.isEmpty() ? linesOfPairs(defaultsOf(section), gap) : lines;
}

std::optional<QString> GlimraLegend::singlePicture(
    const std::optional<GlimraModel> &model, const QString &modelCode, bool isDemoMode, const QString &campusServer)
{
    // An empty list still counts as held, so the sections then show, filled with their defaults.
    const bool hasList = model && model->feedback;
    // The model code is compared without regard to case, so "rq-410" matches too.
    if (hasList || modelCode.compare(QLatin1String("RQ-410"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Demo mode is treated like a configured campus server; only a real session without one gets
    // the other picture.
    if (isDemoMode || !campusServer.isEmpty())
        return QStringLiteral("assets/images/glimra.png");
    return QStringLiteral("assets/images/glimra_top.png");
}
