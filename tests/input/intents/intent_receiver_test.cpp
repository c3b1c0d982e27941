/*
 * Checks how an IntentReceiver makes an intent current and announces it to its handlers, above all
 * when a handler calls back into the receiver, throws, changes the subscriptions or destroys the
 * character. Intents carry a name, and recording handlers append their tag and that name to
 * `seen`, so comparing `seen` checks both who was told and in which order. Tests clear it between
 * steps to look at the later announcements alone.
 */
#include "input/intents/intent_receiver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/objects/handle.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// Stand-ins for the character states' actions.
struct LieAction {};
struct SitAction {};
// Unlike the two empty actions, this one has a kTypeName and a formatter, which supply the type
// and action parts of an intent's text; without them both parts stay empty.
struct NamedAction {
  static constexpr const char* kTypeName = "NamedAction";
  std::string name;
};

}  // namespace
}  // namespace kestrune

// A specialization of fmt's template cannot be declared inside kestrune, so the namespaces are
// closed before it and opened again after it. Parsing of format options is inherited from the
// string formatter.
template <>
struct fmt::formatter<kestrune::NamedAction> : fmt::formatter<std::string> {
  auto format(const kestrune::NamedAction& a, fmt::format_context& ctx) const {
    return fmt::formatter<std::string>::format(a.name, ctx);
  }
};

namespace kestrune {
namespace {

IntentPtr Named(const std::string& name) {
  auto intent = std::make_shared<CharacterIntent<NamedAction>>();
  intent->action.name = name;
  return intent;
}

// A null intent, as announced on finishing, reads "none"; an intent with an action of another type
// reads "other".
std::string NameOf(const IntentPtr& intent) {
  if (!intent) return "none";
  const auto* named = dynamic_cast<const CharacterIntent<NamedAction>*>(intent.get());
  return named ? named->action.name : "other";
}

class IntentReceiverTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    receiver = &Make("Character").AddComponent<IntentReceiver>();
  }
  // A handler that writes "<tag>:<intent>" for every announcement.
  IntentChangedHandler Recorder(const std::string& tag) {
    // The tag is captured by value because the handler outlives this call; `seen` is reached
    // through the fixture.
    return MakeIntentHandler([this, tag](const IntentPtr& i) { seen.push_back(tag + ":" + NameOf(i)); });
  }

  IntentReceiver* receiver = nullptr;
  std::vector<std::string> seen;
};

TEST_F(IntentReceiverTest, WithoutHandlersAnIntentBecomesCurrentAndStays) {
  receiver->Do(Named("A"));
  EXPECT_EQ(NameOf(receiver->currentIntent()), "A");
  EXPECT_FALSE(receiver->queueIsProcessing);
  EXPECT_TRUE(receiver->intentQueue.empty());
}

// A Do from inside a handler is queued: every handler sees A before any sees B, and no handler
// runs nested in another.
TEST_F(IntentReceiverTest, NestedDoIsDeliveredAfterTheCurrentIntentReachedEveryHandler) {
  // `depth` counts the calls of the first handler now running. If Do delivered at once from inside
  // a handler, `deepest` would reach 2.
  int depth = 0;
  int deepest = 0;
  receiver->AddOnCurrentIntentChanged(MakeIntentHandler([&](const IntentPtr& i) {
    deepest = std::max(deepest, ++depth);
    seen.push_back("first:" + NameOf(i));
    if (NameOf(i) == "A") {
      receiver->Do(Named("B"));
      receiver->Do(Named("C"));
      // Two more intents are waiting by now, yet A stays current until its own announcement is
      // over.
      EXPECT_EQ(NameOf(receiver->currentIntent()), "A");
    }
    --depth;
  }));
  receiver->AddOnCurrentIntentChanged(Recorder("second"));

  receiver->Do(Named("A"));

  EXPECT_EQ(seen, (std::vector<std::string>{"first:A", "second:A", "first:B", "second:B", "first:C", "second:C"}));
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(NameOf(receiver->currentIntent()), "C");
  EXPECT_FALSE(receiver->queueIsProcessing);
}

// A failing handler ends the drain and the failure reaches the caller; what was queued behind
// waits and goes out, in order, with the next Do.
TEST_F(IntentReceiverTest, FailingHandlerEndsTheDrainWithoutBlockingTheReceiver) {
  receiver->AddOnCurrentIntentChanged(MakeIntentHandler([&](const IntentPtr& i) {
    seen.push_back("first:" + NameOf(i));
    if (NameOf(i) == "A") {
      receiver->Do(Named("B"));
      throw std::runtime_error("handler failed");
    }
  }));
  receiver->AddOnCurrentIntentChanged(Recorder("second"));

  EXPECT_THROW(receiver->Do(Named("A")), std::runtime_error);
  // The throw comes before the second handler's turn, so that handler never hears of A, not even
  // with the next Do.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:A"}));
  // If this flag stayed set after the throw, later calls of Do would only queue and nothing would
  // go out again.
  EXPECT_FALSE(receiver->queueIsProcessing);
  EXPECT_EQ(NameOf(receiver->currentIntent()), "A");
  ASSERT_EQ(receiver->intentQueue.size(), 1u);

  seen.clear();
  // C joins the queue behind B, so this one call delivers both, oldest first.
  receiver->Do(Named("C"));
  EXPECT_EQ(seen, (std::vector<std::string>{"first:B", "second:B", "first:C", "second:C"}));
  EXPECT_EQ(NameOf(receiver->currentIntent()), "C");
}

TEST_F(IntentReceiverTest, FinishingAnnouncesNoneToEveryHandler) {
  receiver->AddOnCurrentIntentChanged(Recorder("first"));
  receiver->AddOnCurrentIntentChanged(Recorder("second"));
  receiver->Do(Named("A"));
  seen.clear();

  receiver->FinishCurrentIntent();

  EXPECT_EQ(receiver->currentIntent(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"first:none", "second:none"}));
}

TEST_F(IntentReceiverTest, FilteredFinishActsOnlyOnTheNamedIntentType) {
  // Both actions use the same intent template, so the filter has to tell the full types apart, not
  // just recognise an intent.
  receiver->Do(std::make_shared<CharacterIntent<SitAction>>());
  receiver->FinishCurrentIntentFiltered<CharacterIntent<LieAction>>();
  EXPECT_NE(receiver->currentIntent(), nullptr);

  receiver->FinishCurrentIntentFiltered<CharacterIntent<SitAction>>();
  EXPECT_EQ(receiver->currentIntent(), nullptr);
}

// Handlers added during the announcement are called for it too; a handler may unsubscribe
// itself while it runs; removing drops only the first of two equal subscriptions.
TEST_F(IntentReceiverTest, SubscriptionsChangeSafelyDuringAnnouncements) {
  const IntentChangedHandler late = Recorder("late");
  receiver->AddOnCurrentIntentChanged(MakeIntentHandler([&](const IntentPtr& i) {
    seen.push_back("adder:" + NameOf(i));
    if (NameOf(i) == "A") receiver->AddOnCurrentIntentChanged(late);
  }));
  receiver->Do(Named("A"));
  EXPECT_EQ(seen, (std::vector<std::string>{"adder:A", "late:A"}));

  // Declared before it is assigned, and captured by reference, because the callback needs its own
  // handler to unsubscribe.
  IntentChangedHandler once;
  once = MakeIntentHandler([&](const IntentPtr& i) {
    seen.push_back("once:" + NameOf(i));
    receiver->RemoveOnCurrentIntentChanged(once);
    // The receiver has dropped its subscription as well, so the announcement must hold its own
    // reference for as long as the call runs.
    once.reset();  // now only the running call holds the callback
  });
  receiver->AddOnCurrentIntentChanged(once);
  const IntentChangedHandler twice = Recorder("twice");
  receiver->AddOnCurrentIntentChanged(twice);
  receiver->AddOnCurrentIntentChanged(twice);
  receiver->RemoveOnCurrentIntentChanged(twice);
  // Handlers are matched by identity: a newly made recorder equals none of the subscribed ones,
  // and removing it changes nothing.
  receiver->RemoveOnCurrentIntentChanged(Recorder("never added"));
  seen.clear();
  // `once` removes itself during this round; the result is read from the next one, when the list
  // has settled. Of the two `twice` subscriptions one is left.
  receiver->Do(Named("B"));
  seen.clear();
  receiver->Do(Named("C"));
  EXPECT_EQ(seen, (std::vector<std::string>{"adder:C", "late:C", "twice:C"}));
}

TEST_F(IntentReceiverTest, PoolResetClearsIntentsAndKeepsSubscriptions) {
  receiver->AddOnCurrentIntentChanged(Recorder("handler"));
  receiver->Do(Named("A"));
  // Put into the queue directly, because a Do from outside a handler would deliver it at once and
  // leave nothing waiting for the reset.
  receiver->intentQueue.push_back(Named("waiting"));

  receiver->ResetForPooling();

  EXPECT_EQ(receiver->currentIntent(), nullptr);
  EXPECT_TRUE(receiver->intentQueue.empty());
  seen.clear();
  receiver->Do(Named("B"));
  EXPECT_EQ(seen, (std::vector<std::string>{"handler:B"}));
}

// A handler that destroys the character ends the drain; nothing touches the receiver after.
TEST_F(IntentReceiverTest, HandlerDestroyingTheCharacterEndsTheDrain) {
  // Tells after the destruction whether the receiver still exists; the raw pointer must not be
  // used by then.
  const engine::Handle<IntentReceiver> handle(receiver);
  receiver->AddOnCurrentIntentChanged(MakeIntentHandler([&](const IntentPtr& i) {
    seen.push_back("first:" + NameOf(i));
    if (NameOf(i) == "A") {
      // Queued before the destruction, so a drain that carried on would show up as "first:B", or
      // as "second:A" for the intent in progress.
      receiver->Do(Named("B"));
      engine::DestroyImmediate(receiver->gameObject());
    }
  }));
  receiver->AddOnCurrentIntentChanged(Recorder("second"));

  receiver->Do(Named("A"));

  EXPECT_EQ(seen, (std::vector<std::string>{"first:A"}));
  EXPECT_FALSE(handle);
}

TEST(CharacterIntent, TextNamesTypeAndAction) {
  CharacterIntent<NamedAction> named;
  named.action.name = "walk";
  EXPECT_EQ(named.ToString(), "CharacterIntent<NamedAction>action=walk");
  // With neither a type name nor a formatter, only the fixed parts of the text are left.
  EXPECT_EQ(CharacterIntent<LieAction>().ToString(), "CharacterIntentaction=");
}

}  // namespace
}  // namespace kestrune
