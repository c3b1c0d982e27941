#include "tests/engine/core/test_types.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune::engine::testing {

void Range::DescribeFields(FieldSet<Range>& f) { f.Add("min", &Range::min).Add("max", &Range::max); }

void Everything::DescribeFields(FieldSet<Everything>& f) {
  f.Add("count", &Everything::count)
      .Add("speed", &Everything::speed, {-100, 100})
      .Add("flag", &Everything::flag)
      .Add("label", &Everything::label)
      .Add("mood", &Everything::mood)
      .Add("offset", &Everything::offset)
      .Add("range", &Everything::range)
      .Add("numbers", &Everything::numbers)
      .Add("target", &Everything::target)
      .Add("peer", &Everything::peer)
      .Add("prefab", &Everything::prefab);
}

void MoreThanEverything::DescribeFields(FieldSet<MoreThanEverything>& f) {
  f.Add("extra", &MoreThanEverything::extra);
}

void RegisterTestTypes() {
  ComponentRegistry::Register<Everything>();
  ComponentRegistry::Register<MoreThanEverything>();
}

}  // namespace kestrune::engine::testing
