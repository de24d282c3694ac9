// Linked into every test executable that builds editors in-process: each editor runs the daily
// update check, and its requests must reach nothing but a refused port on 127.0.0.1.
#include <gtest/gtest.h>
#include <memory>

#include "LoopbackHttpServer.h"
#include "editor/MakerAddresses.h"

namespace
{
class ClosedUpdateServerEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        port = std::make_unique<ClosedLoopbackPort>();
        setUpdateServerAddress (port->baseAddress());
    }

    void TearDown() override { port.reset(); }

private:
    std::unique_ptr<ClosedLoopbackPort> port;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment (new ClosedUpdateServerEnvironment);
} // namespace
