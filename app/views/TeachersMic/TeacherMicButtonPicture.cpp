/*
 * Decides what the picture area shows and builds the label maps that QML draws. Signals of the
 * event store, demo mode and the window size lead to update(), which works out mode and labels
 * afresh and announces just what differs. The buttons come from the first entry of the document's
 * mictypes, and labelFor() turns each into a map with the help of MicButtonLabels.
 */
#include "views/TeachersMic/TeacherMicButtonPicture.h"

#include "utilities/SizeConfig.h"
#include "view_models/MicEventStore.h"
#include "view_models/session/DemoModeStore.h"
#include "views/TeachersMic/MicButtonLabels.h"

#include <QVariantMap>

namespace {
// The result points into the passed document, not to a copy, so it must not be kept beyond a
// change of that document. Null covers a missing document, a missing or empty list of mictypes and
// missing or empty buttons; a non-null list has at least one button.
const QList<Buttons> *firstButtons(const std::optional<MicEventModel> &document)
{
    if (!document || !document->mictypes || document->mictypes->isEmpty())
        return nullptr;
    const std::optional<QList<Buttons>> &buttons = document->mictypes->first().buttons;
    return buttons && !buttons->isEmpty() ? &*buttons : nullptr;
}

QVariantMap labelFor(const Buttons &button, bool phonePortrait)
{
    // A button without a type gets the empty string and so takes the rows branch below.
    const QString type = button.type.value_or(QString());
    QVariantMap label{{QStringLiteral("offset"), MicButtonLabels::getOffsetForButton(type, button, phonePortrait)}};
    if (type == QLatin1String("alert")) {
        label.insert(QStringLiteral("kind"), QStringLiteral("alert"));
        label.insert(QStringLiteral("text"), MicButtonLabels::alertText(button));
        return label;
    }
    QVariantList rows;
    for (const MicButtonLabels::Row &row : MicButtonLabels::rows(button)) {
        rows.append(QVariantMap{
            {QStringLiteral("modifier"), row.modifier},
            {QStringLiteral("name"), row.name},
            {QStringLiteral("icon"), row.icon},
            {QStringLiteral("gap"), row.gap},
            {QStringLiteral("nameFirst"), row.nameFirst},
        });
    }
    label.insert(QStringLiteral("kind"), QStringLiteral("rows"));
    label.insert(QStringLiteral("alignRight"), MicButtonLabels::alignsRight(type));
    label.insert(QStringLiteral("rows"), rows);
    return label;
}
} // namespace

TeacherMicButtonPicture::TeacherMicButtonPicture(QObject *parent) : QObject(parent)
{
    MicEventStore *state = MicEventStore::instance();
    // The three signals share one member-pointer type, which the braced list needs for its type to
    // be deduced.
    for (auto signal : {&MicEventStore::micEventResponseChanged, &MicEventStore::hasLocalMicDataLoadedChanged,
             &MicEventStore::isLoadingMicEventChanged})
        connect(state, signal, this, &TeacherMicButtonPicture::update);
    connect(DemoModeStore::instance(), &DemoModeStore::isDemoModeChanged, this, &TeacherMicButtonPicture::update);
    connect(SizeConfig::instance(), &SizeConfig::changed, this, &TeacherMicButtonPicture::update);
    // Signals report later changes only, so the state already in the stores is read once here.
    update();
}

// The order of the tests matters. Loading shows the spinner just while no local data is there:
// with local data loaded, a refresh running, demo off and buttons present, the result is
// ButtonPicture. Demo mode with buttons falls through to StaticPicture.
TeacherMicButtonPicture::Mode TeacherMicButtonPicture::modeFor(
    bool demo, bool hasLocalMicDataLoaded, bool isLoadingMicEvent, bool hasButtons)
{
    if (!hasLocalMicDataLoaded && isLoadingMicEvent)
        return Mode::Spinner;
    if (!demo && hasButtons)
        return Mode::ButtonPicture;
    return Mode::StaticPicture;
}

void TeacherMicButtonPicture::update()
{
    const MicEventStore *state = MicEventStore::instance();
    const QList<Buttons> *buttons = firstButtons(state->micEventResponse());
    const Mode mode = modeFor(DemoModeStore::instance()->isDemoMode(), state->hasLocalMicDataLoaded(),
        state->isLoadingMicEvent(), buttons != nullptr);

    // Stays empty in the other two modes, so leaving ButtonPicture also clears the old labels.
    QVariantList labels;
    if (mode == Mode::ButtonPicture) {
        const bool phonePortrait = SizeConfig::isPhone() && !SizeConfig::isLandscape();
        // ButtonPicture is returned only when hasButtons was true, so the pointer is not null
        // here.
        for (const Buttons &button : *buttons)
            labels.append(labelFor(button, phonePortrait));
        labels.append(QVariantMap{
            {QStringLiteral("kind"), QStringLiteral("mute")},
            {QStringLiteral("offset"), MicButtonLabels::muteLabelOffset(phonePortrait)},
            {QStringLiteral("text"), QStringLiteral("Mute/Unmute")},
        });
    }
    // Labels are stored before the mode, so a listener of modeChanged that sees ButtonPicture
    // finds the matching labels in place.
    if (labels != _labels) {
        _labels = labels;
        emit labelsChanged();
    }
    if (mode != _mode) {
        _mode = mode;
        emit modeChanged();
    }
}
