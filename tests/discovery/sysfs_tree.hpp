#pragma once
// A sysfs tree of the test's own: USB serial adapters and a PCI port to plug and unplug.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace brovika::discovery {

class SysfsTree {
public:
    explicit SysfsTree(std::filesystem::path root) : root_(std::move(root)) {
        std::filesystem::create_directories(root_ / "class/tty");
    }

    const std::filesystem::path& root() const { return root_; }

    // /sys/class/tty/<tty>/device links to the interface; the ids sit on the device above it.
    void plug_usb(const std::string& tty, const std::string& vid, const std::string& pid,
                  const std::optional<std::string>& product = std::nullopt) {
        const auto device = root_ / "devices/pci0000:00/usb1" / tty;
        const auto iface = device / "1-1:1.0";
        std::filesystem::create_directories(iface / tty);
        std::ofstream(device / "idVendor") << vid << '\n';
        std::ofstream(device / "idProduct") << pid << '\n';
        if (product) std::ofstream(device / "product") << *product << '\n';
        link(tty, iface);
    }

    void plug_pci(const std::string& tty) {
        const auto device = root_ / "devices/pci0000:00/0000:00:16.3";
        std::filesystem::create_directories(device);
        link(tty, device);
    }

    void unplug(const std::string& tty) { std::filesystem::remove_all(root_ / "class/tty" / tty); }

    // The listing fails while the class folder is away.
    void hide() { std::filesystem::rename(root_ / "class", root_ / "class.away"); }
    void unhide() { std::filesystem::rename(root_ / "class.away", root_ / "class"); }

private:
    void link(const std::string& tty, const std::filesystem::path& target) {
        std::filesystem::create_directories(root_ / "class/tty" / tty);
        std::filesystem::create_directory_symlink(target, root_ / "class/tty" / tty / "device");
    }

    std::filesystem::path root_;
};

}  // namespace brovika::discovery
