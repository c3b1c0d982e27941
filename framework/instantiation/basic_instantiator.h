#pragma once

#include <string>

#include "framework/instantiation/instance_list.h"
#include "framework/instantiation/instantiator.h"

namespace kestrune {

// Clones the template on every request and asks the engine to destroy on release (the engine
// carries that out at the end of the frame).
class BasicInstantiator : public IInstantiator {
 public:
  engine::GameObject& Create(engine::GameObject* parent, const glm::vec3& position,
                             const glm::quat& rotation) override;
  void Destroy(engine::GameObject* object) override;
  void Cleanup() override {}
  int MaxInstanceCount() const override { return static_cast<int>(objects.size()); }
  void OnInstanceDestroyed(InstantiatorReference& reference) override { objects.Remove(reference); }
  virtual const InstantiatorTemplate& templateObject() const { return template_; }
  virtual void SetTemplate(InstantiatorTemplate value) { template_ = std::move(value); }

  InstanceList objects;  // made and not destroyed yet
  int counter = 0;       // objects made so far
  std::string objectName = "Instance";

 private:
  InstantiatorTemplate template_;
};

}  // namespace kestrune
