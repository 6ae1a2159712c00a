#pragma once
// The redeem-code popup ("Popups/UIWxDuiHuanMa"): a code typed into the field turns into
// coins once per code and device. The answers come from RedeemCodes; the table is filled in
// by the template from the redeem setting.
#include <string>
#include <vector>

#include "lobby/popup.h"
#include "runtime/object.h"

namespace mg {

class Button;
class InputField;

class UIWxDuiHuanMa : public Popup {
 public:
  Ref<Button> closeBtn;
  Ref<InputField> DuiHuanMaInputField;
  Ref<Button> sureBtn;
  std::vector<std::string> duiHuanMaList;
  std::vector<int> duiHuanMaProCountList;

  static constexpr float kCloseDelay = 1.0f;

  static std::vector<std::string> duiHuanLingQu();
  static void SetDuiHuanLingQu(const std::vector<std::string>& used);

  void Start() override;
  void OnEnable() override;
  void OnCheckDuiHuanClicked();
  void InvokeSetActive();
  void OnCloseButtonPressed();
};

}  // namespace mg
