list(APPEND APP_SOURCES
  network_call/HttpClient.h network_call/HttpClient.cpp
  network_call/UdpPeerAddress.h network_call/UdpPeerAddress.cpp
  network_call/UdpDatagram.h network_call/UdpDatagram.cpp
  network_call/UdpQuery.h network_call/UdpQuery.cpp
)
