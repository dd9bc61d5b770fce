// UIRename: the rename page (template "UIPrefab/UIRename", Fixed layer, scale pop, fading
// background). The typed name is checked on the device (RenameRules), sent with the server's
// "RENAME" request under the input mask, and the server's verdict shown on the error line or,
// on success, the name sent stored in the login reply and the player state and announced with
// "RefreshPlayerNameText". Each request ends once: with its reply or with its error, whichever
// comes first; the HTTP layer's time-out ends a request that gets no answer.
#pragma once

#include <memory>
#include <string>

#include "ui/UIPage.h"

namespace eng {
class Button;
class InputField;
class Text;
}  // namespace eng

class UIRename : public UIPage {
public:
    static constexpr const char* kPageName = "UIRename";

    UIRename();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    void OnConfirmClick();
    // False with the error line filled when the name may not be sent.
    bool CheckName(const std::string& text);
    // The answers of the request that sent `name`.
    void OnRenameReply(const std::string& name, const std::string& reply);
    void OnRenameError(const std::string& error);

    eng::Ref<eng::InputField> inputField;
    eng::Ref<eng::Button> yesBtn;
    eng::Ref<eng::Text> yesBtnText, ErrorDescText, titleText, discriptionText, HintText;
    // A request is out and has not ended yet.
    bool isPending = false;

private:
    void ShowError(const std::string& text);
    void HideError();
};
