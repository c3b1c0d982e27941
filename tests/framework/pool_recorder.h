#pragma once

#include <string>
#include <vector>

#include "engine/core/files/fields.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"

namespace kestrune::testing {

// A pooled component that writes every notification it gets to one shared list, with whether
// its object was active at that moment: "A.init(inactive)", "B.enable".
class PoolRecorder : public AutoSystemData<PoolRecorder>, public IPoolInitHandler, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(PoolRecorder, AutoSystemData<PoolRecorder>)

 public:
  static std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
  }

  static void DescribeFields(engine::FieldSet<PoolRecorder>& f) { f.Add("tag", &PoolRecorder::tag); }

  std::string tag = "A";  // copied into clones

  void InitFromPoolBeforeEnable() override { Record("init"); }
  void ResetForPooling() override { Record("reset"); }
  void OnEnable() override {
    AutoSystemData::OnEnable();
    calls().push_back(tag + ".enable");
  }
  void OnDisable() override {
    AutoSystemData::OnDisable();
    calls().push_back(tag + ".disable");
  }

 private:
  void Record(const char* what) {
    calls().push_back(tag + "." + what + (gameObject().activeInHierarchy() ? "(active)" : "(inactive)"));
  }
};

}  // namespace kestrune::testing
