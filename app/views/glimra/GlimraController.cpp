/*
 * Keeps the status-light page's two properties in step with state held elsewhere. The constructor
 * subscribes to the device state, the demo flag and the session, and a change in one of them runs
 * rebuildLegend, which asks GlimraLegend for everything anew. A fetch returns nothing here: its
 * result comes back through the shared store's signal.
 */
#include "views/glimra/GlimraController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/session/DemoModeStore.h"
#include "views/glimra/GlimraLegend.h"

namespace {
// Initialising this constant registers the controller's factory at program start; the value itself
// is never read.
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<GlimraController>();

QString sectionId(GlimraLegend::Section section)
{
    switch (section) {
    case GlimraLegend::Section::Key:
        return QStringLiteral("key");
    case GlimraLegend::Section::SystemFunctions:
        return QStringLiteral("system");
    case GlimraLegend::Section::SendingAlerts:
        return QStringLiteral("sending");
    case GlimraLegend::Section::Alerts:
        return QStringLiteral("alerts");
    case GlimraLegend::Section::ReceivingAlerts:
        return QStringLiteral("receiving");
    }
    return {};
}
} // namespace

GlimraController::GlimraController(QObject *parent) : ControllerWithBackground(parent)
{
    // The legend follows whatever the device state, the demo flag and the session hold.
    connect(MicEventStore::instance(), &MicEventStore::glimraModelChanged, this, &GlimraController::rebuildLegend);
    connect(DemoModeStore::instance(), &DemoModeStore::isDemoModeChanged, this, &GlimraController::rebuildLegend);
    connect(GetIpAddressFromTextfeild::instance(), &GetIpAddressFromTextfeild::changed, this,
        &GlimraController::rebuildLegend);
    // Fills the properties once from what is already held, since the signals above report only
    // later changes.
    rebuildLegend();
}

void GlimraController::onReady()
{
    getBackgroundImage();
    fetchGlimra();
}

void GlimraController::fetchGlimra()
{
    // The run belongs to the shared device state, through which alone its result reaches the
    // page; it ends whether or not the page is still open.
    MicEventViewModel().fetchGlimra();
}

void GlimraController::rebuildLegend()
{
    const std::optional<GlimraModel> &model = MicEventStore::instance()->glimraModel();
    const bool isDemoMode = DemoModeStore::instance()->isDemoMode();
    // An empty string stands for "no single picture". The sections below are filled in either
    // case.
    _singlePicture = GlimraLegend::singlePicture(
        model, GetIpAddressFromTextfeild::audioDevice(), isDemoMode, GetIpAddressFromTextfeild::getdravikServerValue())
                         .value_or(QString());
    _sections.clear();
    for (GlimraLegend::Section section : GlimraLegend::sections()) {
        QVariantList lines;
        for (const GlimraLegend::Line &line : GlimraLegend::linesFor(section, model, isDemoMode)) {
            lines.append(QVariantMap{{QStringLiteral("picture"), line.picture}, {QStringLiteral("label"), line.label},
                {QStringLiteral("gapBefore"), line.gapBefore}});
        }
        // QVariantMap orders its entries by key, so the order of sections() is lost here and a
        // reader has to look sections up by id.
        _sections.insert(sectionId(section),
            QVariantMap{{QStringLiteral("heading"), GlimraLegend::heading(section)}, {QStringLiteral("lines"), lines}});
    }
    // Both properties share this signal, so it goes out only after both are complete; emitted
    // earlier, a binding could read a new picture beside old sections.
    emit legendChanged();
}
