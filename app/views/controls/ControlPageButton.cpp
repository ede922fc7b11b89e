#include "views/controls/ControlPageButton.h"

#include <limits>

QVariantMap ControlPageButton::toVariant() const
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("active"), isActive()}};
}

QString ControlPageButton::labelFor(const std::optional<QString> &name)
{
    return name ? CorvelEvents::shownName(*name) : QString();
}

ControlPageButton ControlPageButton::forEvent(const CorvelEvents &event)
{
    ControlPageButton button{labelFor(event.name), std::nullopt};
    // The command carries the id as a decimal number; an id the command cannot carry as it is
    // would fire another event, so such a button stays inert like one without an id.
    if (event.id && *event.id >= std::numeric_limits<int>::min() && *event.id <= std::numeric_limits<int>::max())
        button.eventId = int(*event.id);
    return button;
}

QList<ControlPageButton> ControlPageButton::forEvents(const QList<CorvelEvents> &events)
{
    QList<ControlPageButton> buttons;
    buttons.reserve(events.size());
    for (const CorvelEvents &event : events)
        buttons.append(forEvent(event));
    return buttons;
}

QList<ControlPageButton> ControlPageButton::inert(const QStringList &labels)
{
    QList<ControlPageButton> buttons;
    buttons.reserve(labels.size());
    for (const QString &label : labels)
        buttons.append({labelFor(label), std::nullopt});
    return buttons;
}
