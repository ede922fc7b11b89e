#pragma once

#include "platform/PlatformService.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PluginRegistry;

// The handle through which one plug-in publishes its services.
class PluginRegistrar
{
public:
    PluginRegistrar(PluginRegistry &registry, std::string pluginName)
        : _registry(registry), _pluginName(std::move(pluginName))
    {
    }

    const std::string &pluginName() const { return _pluginName; }

    // Takes ownership; the service lives as long as the registry.
    template <typename Service> void publish(std::unique_ptr<Service> service);

private:
    PluginRegistry &_registry;
    std::string _pluginName;
};

// Holds the native services in the order their plug-ins registered. Created by the host, handed
// to the application's entry; tests fill one with fakes.
class PluginRegistry
{
public:
    PluginRegistrar registrarFor(std::string_view pluginName)
    {
        _order.emplace_back(pluginName);
        return PluginRegistrar(*this, std::string(pluginName));
    }

    template <typename Service> void publish(std::unique_ptr<Service> service)
    {
        _services.emplace_back(Service::serviceName, std::unique_ptr<PlatformService>(service.release()));
    }

    template <typename Service> Service *find() const
    {
        for (const auto &[name, service] : _services) {
            if (name == Service::serviceName)
                return static_cast<Service *>(service.get());
        }
        return nullptr;
    }

    // Plug-in names in the order the host registered them.
    const std::vector<std::string> &registrationOrder() const { return _order; }

private:
    std::vector<std::string> _order;
    std::vector<std::pair<std::string_view, std::unique_ptr<PlatformService>>> _services;
};

template <typename Service> void PluginRegistrar::publish(std::unique_ptr<Service> service)
{
    _registry.publish(std::move(service));
}
