# Deployment settings of the test build: every peer is a loopback fake.
set(VELORAN_CLOUD_API_HOST "https://127.0.0.10:8443" CACHE STRING "")
set(VELORAN_ACCOUNT_SIGNIN_HOST "https://127.0.0.11:8443" CACHE STRING "")
set(VELORAN_ACCOUNT_SITE_URL "https://127.0.0.11:8443/profile" CACHE STRING "")
set(VELORAN_TOKEN_REQUEST_PIN "424242" CACHE STRING "")
# The build makes this authority (tests/support) and the end-to-end fake cloud and account site
# serve a certificate it signed; the real program trusts it through this setting only.
set(VELORAN_TRUSTED_CA_FILE "${CMAKE_BINARY_DIR}/test-pki/ca.pem" CACHE FILEPATH "")
