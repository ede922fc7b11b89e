/*
 * Registers the controller's factory during static initialisation, and opens the account address
 * from the settings, the same one the page reads as a property.
 */
#include "views/myaccount/MyaccountController.h"

#include "routes/ControllerRegistry.h"
#include "settings/AppSettings.h"
#include "widgets/LinkLauncher.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<MyaccountController>();
} // namespace

QString MyaccountController::accountSiteUrl()
{
    return QString::fromUtf8(AppSettings::accountSiteUrl);
}

bool MyaccountController::launchURL()
{
    return LinkLauncher::launchURL(accountSiteUrl());
}
