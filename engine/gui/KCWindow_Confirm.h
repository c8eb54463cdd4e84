#pragma once
// A question with up to three answers (widgets 3 yes, 4 no, 5 other): the answer goes to the
// owner through a bool and an integer callback pair, and the window hides itself. The message
// label (widget 2) keeps its localised text as the format of every later SetMessage.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/FormatWide.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowCreatorMap.h"

namespace KAV {

class KC_GUI_WLABEL;

class KCWindow_Confirm : public KCWindow {
public:
    static constexpr int32_t kMessageLabelId = 2;
    static constexpr int32_t kYesId = 3;
    static constexpr int32_t kNoId = 4;
    static constexpr int32_t kOtherId = 5;
    // The formatted message is cut to this many characters (the terminator included).
    static constexpr size_t kMessageCapacity = 512;

    KCWindow_Confirm() = default;
    ~KCWindow_Confirm() override = default;

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    // Yes, no and other answer and hide the window; other ids do nothing.
    void OnButton(int32_t widgetId) override;

    // Fills the message label from the stored format with the arguments in order. Format
    // texts come from translations, so an argument is never read by a conversion that does
    // not match it: such a conversion is written as it stands.
    template <typename... Args>
    void SetMessage(const Args&... args)
    {
        const KS_FORMAT_ARG packed[sizeof...(Args) + 1] = {KS_FORMAT_ARG::From(args)...};
        SetMessageArgs(std::span<const KS_FORMAT_ARG>(packed, sizeof...(Args)));
    }
    void SetMessageArgs(std::span<const KS_FORMAT_ARG> args);

    [[nodiscard]] KC_GUI_WLABEL* GetMessageLabel() const { return m_messageLabel; }
    [[nodiscard]] const std::wstring& GetMessageFormat() const { return m_messageFormat; }

    KS_CALLBACK_PAIR<void, bool> boolResultCallback;
    KS_CALLBACK_PAIR<void, int32_t> intResultCallback;

protected:
    // Looks the window up among the open ones by its name and hides it.
    void HideSelf();

private:
    KC_GUI_WLABEL* m_messageLabel = nullptr;
    std::wstring m_messageFormat;
};

// The creator registered under "G_WINDOW_CONFIRM".
[[nodiscard]] std::unique_ptr<KCWindow> CreateConfirmWindow();
// Registers CreateConfirmWindow; run by a static initialiser before main.
KCWindowCreatorMap::Creator RegisterConfirmWindowCreator();

} // namespace KAV
