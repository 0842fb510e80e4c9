#pragma once
// The desktop's clipboard through SDL, installed as the engine's clipboard for as long as it
// lives. SDL's video subsystem must be up while it does.

#include <optional>
#include <string>

#include "engine/platform/Clipboard.h"

namespace app {

class SdlClipboard final : public engine::ClipboardText {
public:
    SdlClipboard();
    ~SdlClipboard() override;
    SdlClipboard(const SdlClipboard&) = delete;
    SdlClipboard& operator=(const SdlClipboard&) = delete;

    void SetText(const std::string& text) override;
    std::optional<std::string> GetText() const override;
};

}  // namespace app
