#pragma once

#include "platform/RegisteredOnly.h"

#include <QObject>

class PluginRegistrar;

// Links of the "veloran:" scheme opened inside the application are handed to the handler.
class DeepLinksPlugin : public QObject, public DeepLinks
{
    Q_OBJECT

public:
    static void registerWith(PluginRegistrar registrar);

    void setLinkHandler(std::function<void(const QUrl &)> handler) override;

public slots:
    void handleLink(const QUrl &url);

private:
    std::function<void(const QUrl &)> _handler;
};
