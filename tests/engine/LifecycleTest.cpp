/*
 * Checks when components receive their callbacks as nodes are created, activated, disabled and
 * destroyed. Probes write a line per callback into a log owned by the fixture, and each test takes
 * the lines gathered so far and compares them with the expected ones. Destruction is deferred to
 * the next frame, so tests run a frame between asking for it and looking for its callbacks.
 * Tearing down the stage also writes lines, which ties the log's lifetime to the stage's.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace wl::test {
namespace {

// Probes write through this without a null check, even from OnDestroy, so it must stay set until
// the last probe is gone.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
  public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    int updates = 0;
    int lateUpdates = 0;
    int* updatesOutside = nullptr;  // still readable after the probe is gone

  protected:
    void OnCreate() override { Note("create"); }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update(float) override {
        if (updatesOutside) ++*updatesOutside;
        // Logs just the first update, so tests can run several frames without the log growing; the
        // counter still goes up each time.
        if (updates++ == 0) Note("update");
    }
    void LateUpdate(float) override { ++lateUpdates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

  private:
    void Note(const char* what) { g_log->push_back(name_ + ":" + what); }
    std::string name_;
};

class LifecycleTest : public StageFixture {
  protected:
    LifecycleTest() { g_log = &log; }
    ~LifecycleTest() override {
        // The stage goes first because its remaining probes still log their disable and destroy
        // lines. The log is a member of this derived class and would be gone by the time the base
        // class destroyed the stage.
        stage.reset();
        g_log = nullptr;
    }
    // Returns the lines since the previous call and leaves the log empty, so each comparison
    // covers one step of a test.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOnAnActiveNodeAndOnDestroy) {
    Node* n = canvas->AddChild();
    auto* p = n->AddComponent<Probe>("p");
    int updates = 0;
    p->updatesOutside = &updates;
    // These three callbacks run inside AddComponent; Start waits for the next frame.
    EXPECT_EQ(Take(), (Lines{"p:create", "p:awake", "p:enable"}));
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"p:start", "p:update"}));
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(p->lateUpdates, 2);
    n->Destroy();
    EXPECT_TRUE(Take().empty());  // deferred
    Frames(1);
    // The probe's own counter can no longer be read here, hence the count kept outside it.
    EXPECT_EQ(updates, 2);  // no update once destroyed (and the probe is freed now)
    EXPECT_EQ(Take(), (Lines{"p:disable", "p:destroy"}));
}

TEST_F(LifecycleTest, InactiveNodesWaitForAwakeAndActivationEnablesTheActiveSubtree) {
    Node* parent = canvas->AddChild();
    parent->SetActive(false);
    Node* a = parent->AddChild();
    Node* b = parent->AddChild();
    b->SetActive(false);
    a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    // Under an inactive node a component is created but not awakened.
    EXPECT_EQ(Take(), (Lines{"a:create", "b:create"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a:awake", "a:enable"}));  // b stays off: its own flag is false
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(b->activeSelf());
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"a:disable"}));
    b->SetActive(true);  // still under an inactive parent
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // Awake runs once per component: the first probe had it on the earlier activation and is
    // merely enabled again, while the second gets it now.
    EXPECT_EQ(Take(), (Lines{"a:enable", "b:awake", "b:enable"}));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdates) {
    auto* p = canvas->AddChild()->AddComponent<Probe>("p");
    Frames(1);
    p->SetEnabled(false);
    Frames(3);
    // One update came from the first frame; the three disabled frames added none.
    EXPECT_EQ(p->updates, 1);
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(p->updates, 2);
    Take();
}

// Destroys its own node, and optionally another one, from within its update.
class SelfDestroyer : public Component {
  public:
    Node* victim = nullptr;
    bool ranAfter = false;

  protected:
    void Update(float) override {
        node()->Destroy();
        if (victim) victim->Destroy();
        ranAfter = true;  // destruction is deferred, so this object is still alive here
    }
};

TEST_F(LifecycleTest, DestroyInsideCallbacksIsSafeAndNestedDestroysFreeOnce) {
    Node* a = canvas->AddChild("a");
    Node* child = a->AddChild("child");
    child->AddComponent<Probe>("child");
    auto* s = a->AddComponent<SelfDestroyer>();
    s->victim = child;  // a descendant, destroyed in the same frame
    Take();
    Frames(1);
    EXPECT_EQ(canvas->childCount(), 0);
    // The child was marked both directly and through its parent, yet each callback appears once.
    EXPECT_EQ(Take(), (Lines{"child:disable", "child:destroy"}));
    Frames(1);
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyIt) {
    Node* n = canvas->AddChild();
    auto* a = n->AddComponent<Probe>("a");
    n->AddComponent<Probe>("b");
    Take();
    a->Destroy();
    EXPECT_EQ(n->GetComponent<Probe>(), a);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(n->componentCount(), 1);
    auto lines = Take();
    // Searches for single lines instead of comparing the whole log, because the frame also adds
    // the start and update lines of the surviving probe.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "a:destroy"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "b:destroy"), lines.end());
}

TEST_F(LifecycleTest, StageTeardownRunsDestroyCallbacks) {
    canvas->AddChild()->AddComponent<Probe>("p");
    Take();
    // Teardown destroys the nodes at once, without waiting for a frame.
    stage.reset();
    EXPECT_EQ(Take(), (Lines{"p:disable", "p:destroy"}));
}

TEST_F(LifecycleTest, ComponentLookupsDownAndUpTheTree) {
    Node* a = canvas->AddChild();
    Node* b = a->AddChild();
    Node* c = b->AddChild();
    auto* deep = c->AddComponent<Probe>("deep");
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), deep);
    // The upward search begins at the node itself, so it finds a component on the starting node.
    EXPECT_EQ(c->GetComponentInParent<Probe>(), deep);
    EXPECT_EQ(b->GetComponent<Probe>(), nullptr);
    b->SetActive(false);
    // The search passes over inactive nodes unless the argument is true.
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(true), deep);
    EXPECT_EQ(a->GetComponentsInChildren<Probe>(true).size(), 1u);
    Take();
}

}  // namespace
}  // namespace wl::test
