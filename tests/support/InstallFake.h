#pragma once
// Installs a fresh fake through one of the Services::Install... functions and returns it.
#include <memory>

namespace testing_support {

template <class Fake, class Installer>
Fake* InstallFake(Installer installer) {
    auto fake = std::make_unique<Fake>();
    Fake* raw = fake.get();
    installer(std::move(fake));
    return raw;
}

}  // namespace testing_support
