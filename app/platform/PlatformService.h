#pragma once

// Base of every native service the host registers for the application. Services are plain C++
// interfaces (no moc) so that the host executable and the application library can share them
// without sharing compiled code.
class PlatformService
{
public:
    virtual ~PlatformService() = default;
};
