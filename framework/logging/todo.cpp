/*
 * Binds the five note texts to their field names, so that they can be set from authored data, and
 * instantiates the component's registration.
 */
#include "framework/logging/todo.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void Todo::DescribeFields(engine::FieldSet<Todo>& f) {
  f.Add("changes", &Todo::changes);
  f.Add("essential", &Todo::essential);
  f.Add("general", &Todo::general);
  f.Add("polish", &Todo::polish);
  f.Add("sound", &Todo::sound);
}

template void engine::ComponentRegistry::Register<Todo>();

}  // namespace kestrune
