# Deployment settings, compiled into the application through one generated header.
# A school's IT deploys its own values by configuring with -D<NAME>=<value>; the tests point them at
# the loopback fakes.
set(VELORAN_CLOUD_API_HOST "https://cloud.veloran.example" CACHE STRING
    "Base URL of the cloud account API (scheme, host and optional port)")
set(VELORAN_ACCOUNT_SIGNIN_HOST "https://account.veloran.example" CACHE STRING
    "Base URL of the account site that serves the web sign-in")
set(VELORAN_ACCOUNT_SITE_URL "https://account.veloran.example/profile" CACHE STRING
    "Address of the account page opened from My Account")
set(VELORAN_TOKEN_REQUEST_PIN "000000" CACHE STRING "Fixed value of the token request's pin field")
set(VELORAN_PRODUCT_DOMAIN_TEXT "veloran.example" CACHE STRING "Domain text on the About page")
set(VELORAN_PRODUCT_PAGE_URL "https://www.veloran.example" CACHE STRING "Product page on the About page")
set(VELORAN_TERMS_OF_USE_URL "https://www.veloran.example/terms" CACHE STRING "Terms of use link")
set(VELORAN_PRIVACY_POLICY_URL "https://www.veloran.example/privacy" CACHE STRING "Privacy policy link")
set(VELORAN_LEGAL_NOTICE_TEXT "© Veloran. All rights reserved." CACHE STRING "Legal notice on the About page")
set(VELORAN_HELP_LINK_BASE "https://www.veloran.example/help" CACHE STRING "Base address of the help texts' links")
set(VELORAN_HELP_USER_GUIDE_URL "${VELORAN_HELP_LINK_BASE}/user-guide" CACHE STRING
    "User guide linked at the foot of every help popup")
set(VELORAN_HELP_CONTACT_SUPPORT_URL "${VELORAN_HELP_LINK_BASE}/contact-support" CACHE STRING
    "Support contact page linked at the foot of every help popup")
set(VELORAN_HELP_PROFILE_URL "https://account.veloran.example/profile" CACHE STRING
    "Account site's profile page linked from the My Account help text")
set(VELORAN_TRUSTED_CA_FILE "" CACHE FILEPATH
    "Extra certificate authority trusted for the cloud API (empty: the system's store only)")
# Crash-reporting and analytics project options.
set(VELORAN_ANALYTICS_API_KEY "" CACHE STRING "Analytics API key")
set(VELORAN_ANALYTICS_APP_ID "" CACHE STRING "Analytics application id")
set(VELORAN_ANALYTICS_SENDER_ID "" CACHE STRING "Analytics messaging sender id")
set(VELORAN_ANALYTICS_PROJECT_ID "veloran" CACHE STRING "Analytics project id")
set(VELORAN_ANALYTICS_AUTH_DOMAIN "" CACHE STRING "Analytics auth domain")
set(VELORAN_ANALYTICS_STORAGE_BUCKET "" CACHE STRING "Analytics storage bucket")
set(VELORAN_ANALYTICS_MEASUREMENT_ID "" CACHE STRING "Analytics measurement id")
