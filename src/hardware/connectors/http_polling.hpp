#pragma once
// A device that serves its readings as a JSON document over HTTP: one request per read, mapped
// through the profile's JSON field map.
#include <cstdint>
#include <optional>
#include <string>

#include "hardware/connector.hpp"

namespace brovika::hardware {

// network.url when set, else "{http|https}://{host}:{port}"; not checked here.
std::string http_polling_url(const HardwareProfile& profile);

class HttpPollingConnector final : public Connector {
public:
    // Bodies beyond this are no device document.
    static constexpr std::size_t kMaxBody = 10 * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

    explicit HttpPollingConnector(const HardwareProfile& profile);

    ConnectorType kind() const override { return ConnectorType::http_polling; }
    ConnectorInfo info() const override;
    HwResult<void> open() override;
    HwResult<std::vector<TelemetrySample>> read() override;
    std::optional<std::string> last_raw_packet() const override;

private:
    HardwareProfile profile_;
    std::string last_raw_;
    std::uint64_t sequence_ = 0;
};

}  // namespace brovika::hardware
