list(APPEND APP_SOURCES
  network_call/HttpExchange.h network_call/HttpExchange.cpp
  network_call/HttpClient.h network_call/HttpClient.cpp
  network_call/HttpResponseHead.h network_call/HttpResponseHead.cpp
  network_call/ChunkedBodyDecoder.h network_call/ChunkedBodyDecoder.cpp
  network_call/CurlLibrary.h network_call/CurlLibrary.cpp
  network_call/CurlTransfer.h network_call/CurlTransfer.cpp
  network_call/CurlMultiDriver.h network_call/CurlMultiDriver.cpp
  network_call/UdpPeerAddress.h network_call/UdpPeerAddress.cpp
  network_call/UdpDatagram.h network_call/UdpDatagram.cpp
  network_call/UdpQuery.h network_call/UdpQuery.cpp
  network_call/NetworkApiException.h
  network_call/NetworkCallTimings.h
  network_call/NetworkApiService.h network_call/NetworkApiService.cpp
  network_call/SharedPreferencesUtilities.h network_call/SharedPreferencesUtilities.cpp
  network_call/UserDetailsCheck.h network_call/UserDetailsCheck.cpp
  network_call/TokenApiHandler.h network_call/TokenApiHandler.cpp
  network_call/CloudAccountApi.h network_call/CloudAccountApi.cpp
)
