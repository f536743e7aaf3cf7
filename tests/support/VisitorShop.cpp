/*
 * Builds a small shop in code and wires its parts together. The constructor lays the floor, then
 * makes the progress objects, the till, the panels and the points, and keeps pointers to them.
 * AddVisitor hands those same panels, buttons and points to each new visitor and appends it to the
 * buyer queue, so visitors share them while each has its own papers. Nothing here steps a frame;
 * the test does that once its shop is complete.
 */
#include "tests/support/VisitorShop.h"

#include "platform/Navigation.h"

namespace gw::test {

namespace {

// The clip is made in code and needs no sound file; its name is what a test passes to
// TestWorld::SoundPlays.
AudioSource& AddSound(TestWorld& tw, GameObject& o, const std::string& clipName) {
    auto& source = tw.Add<AudioSource>(o);
    source.SetClip(AudioClipRef(AudioClip::Create(clipName, 5.0f)));
    return source;
}

}  // namespace

std::shared_ptr<Prefab> MakeTemplate(const std::string& name, const std::string& tag, const Vector3& scale) {
    auto root = std::make_unique<GameObject>(name);
    root->SetTag(tag);
    root->SetLocalScale(scale);
    // The 30 degree turn about y gives the template a rotation of its own, so a copy that keeps it
    // can be told from one placed with another rotation.
    root->SetLocalRotation(Math::Euler(Vector3(0, 30, 0)));
    // The prefab takes over the root object, which is never created in a world.
    return std::make_shared<Prefab>(std::move(root), name);
}

VisitorShop::VisitorShop(TestWorld& t, VisitorShopOptions options) : tw(t) {
    if (options.navFloor) {
        // The slab is 0.2 thick with its top at y 0 and reaches from -12 to 12 in x and z. The
        // walkable surface is built right after it, before the till exists.
        tw.LayNavFloor(Vector3(0, 0, 0), Vector3(24, 0.2f, 24));
        tw.RebuildNavMesh();
    }
    root_ = &tw.Create("Shop");

    GameObject& progress = tw.Create("Progress", root_);
    quest = &tw.Add<Level1Quest>(progress);
    buyerSystems = &tw.Add<BuyerSystems>(progress);
    clientCounter = &tw.Add<ClientCounter>(progress);
    stats = &tw.Add<GameStatistics>(progress);
    money = &tw.Add<MoneyGame>(progress);
    for (int i = 1; i <= 6; ++i) {
        GameObject& marker = tw.Create("Task" + std::to_string(i), &progress);
        // Markers start switched off, so one that is on later was switched on by the code under
        // test.
        marker.SetActive(false);
        markers.push_back(&marker);
    }
    // The vector counts from 0 and the quest from 1: markers[0], the object "Task1", belongs to
    // level1Complete.
    quest->level1Complete = markers[0];
    quest->level2Complete = markers[1];
    quest->level3Complete = markers[2];
    quest->level4Complete = markers[3];
    quest->level5Complete = markers[4];
    quest->level6Complete = markers[5];
    losePanel = &tw.Create("LosePanel", &progress);
    losePanel->SetActive(false);
    quest->losePanel = losePanel;
    quest->buyerSystems = buyerSystems;
    quest->clientCounter = clientCounter;
    quest->gameStatistics = stats;
    horrorCar = &tw.Create("HorrorCar", &progress);
    horrorCar->SetActive(false);
    clientCounter->buyerSystems = buyerSystems;
    clientCounter->horrorCar = horrorCar;

    tillObject = &tw.Create("Till", root_);
    tillObject->SetPosition(Vector3(0, 0.5f, 9.5f));
    // Centred at (0, 0.5, 9.5), this box fills x -1.5 to 1.5, y 0 to 1 and z 9 to 10, which is the
    // counter that the drop points and papers lie above.
    tw.Add<BoxCollider>(*tillObject).SetSize(Vector3(3, 1, 1));
    till = &tw.Add<KassaScript>(*tillObject);
    purchaseSound = &AddSound(tw, *tillObject, "purchase");
    till->purchaseSound = purchaseSound;
    till->moneyGame = money;

    GameObject& bell = tw.Create("Bell", root_);
    bellSound = &AddSound(tw, bell, "bell");

    GameObject& ui = tw.Create("UI", root_);
    questionsPanel = &tw.Create("Questions", &ui);
    for (int i = 0; i < options.dialogButtons; ++i) {
        GameObject& b = tw.Create("Q" + std::to_string(i + 1), questionsPanel);
        buttons.push_back(&tw.Add<Button>(b));
    }
    dialogPanel = &tw.Create("Answer", &ui);
    dialogText = &tw.Add<Text>(tw.Create("Text", dialogPanel));
    warningPanel = &tw.Create("Warning", &ui);

    GameObject& points = tw.Create("Points", root_);
    const Vector3 shelves[] = {{-6, 0, -2}, {6, 0, -2}, {-6, 0, 4}, {6, 0, 4}, {0, 0, 1}, {-9, 0, 8}};
    // The table holds six positions, so a larger `shelfPoints` is cut to six, and 0 leaves the
    // list empty.
    for (int i = 0; i < options.shelfPoints && i < 6; ++i)
        shelfPoints.push_back(&AddPoint("Shelf" + std::to_string(i + 1), shelves[i], &points));
    finishPoint = &AddPoint("TillPoint", Vector3(0, 0, 7), &points);
    // Half a turn about y makes the point face -z, away from the till behind it at z 9.5.
    finishPoint->SetEulerAngles(Vector3(0, 180, 0));
    exitPoint = &AddPoint("Exit", Vector3(0, 0, -10), &points);
    // Drop points run along the counter in steps of 0.5, 0.2 above its top: three of them stand at
    // x -1.5, -1 and -0.5. The seventh reaches the edge at 1.5, and an eighth would lie beyond the
    // counter.
    for (int i = 0; i < options.dropPoints; ++i)
        dropPoints.push_back(&AddPoint("Drop" + std::to_string(i + 1), Vector3(-1.5f + i * 0.5f, 1.2f, 9.5f), &points));
}

GameObject& VisitorShop::AddPoint(const std::string& name, const Vector3& at, GameObject* parent) {
    // Without a parent the point goes under the shop's root, which the constructor sets before its
    // first AddPoint call.
    GameObject& p = tw.Create(name, parent ? parent : root_);
    p.SetPosition(at);
    return p;
}

GameObject& VisitorShop::AddGood(const std::string& name, const Vector3& at) {
    GameObject& good = tw.Create(name, root_);
    good.SetTag("item");
    good.SetPosition(at);
    tw.Add<BoxCollider>(good).SetSize(Vector3(0.3f, 0.3f, 0.3f));
    auto& body = tw.Add<Rigidbody>(good);
    // Kinematic and without gravity, the good stays where it was put although nothing holds it up.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return good;
}

Enemy& VisitorShop::AddVisitor(const std::string& name, VisitorOptions options) {
    GameObject& o = tw.Create(name, root_);
    o.SetTag("Ai");
    o.SetPosition(options.at);
    auto& agent = tw.Add<NavMeshAgent>(o);
    agent.SetSpeed(6);
    agent.SetAcceleration(30);
    agent.SetAngularSpeed(720);
    auto& anim = tw.Add<Animator>(o);
    anim.parameters.push_back(AnimParameter{"Walk", AnimParameter::Kind::Bool, false});
    anim.states.push_back(AnimState{"Idle"});
    auto& trigger = tw.Add<SphereCollider>(o);
    // The sphere and the capsule below are separate colliders on one object; the sphere is the one
    // handed over as aiTrigger.
    trigger.SetIsTrigger(true);
    trigger.SetRadius(1.0f);
    trigger.SetCenter(Vector3(0, 0.5f, 0));
    // The body the look ray and the pistol meet.
    tw.Add<CapsuleCollider>(o).SetCenter(Vector3(0, 1, 0));

    // The papers are a sibling of the visitor, not a child, so they do not move with it, and
    // switching the visitor on does not switch them on.
    GameObject& papers = tw.Create(name + "Papers", root_);
    papers.SetTag("AiPasport");
    // With a height of 0.1 the box spans y 1.05 to 1.15, just clear of the counter top at 1, and x
    // 1.2 keeps it away from the three default drop points.
    papers.SetPosition(Vector3(1.2f, 1.1f, 9.5f));
    tw.Add<BoxCollider>(papers).SetSize(Vector3(0.4f, 0.1f, 0.3f));
    auto& pasport = tw.Add<AiPasport>(papers);
    GameObject& info = tw.Create(name + "PapersInfo", root_);
    pasport.uiInfoAi = &info;
    info.SetActive(false);
    // Papers wait switched off until their visitor lays out its goods.
    papers.SetActive(false);

    auto& e = tw.Add<Enemy>(o);
    e.isDopelganger = options.doppelganger;
    // A standing visitor gets one point, at its own position, as both till and exit, and its list
    // of shop points stays empty, so no route leads away from where it stands.
    if (options.standing) {
        GameObject& here = AddPoint(name + "Here", options.at);
        e.finishPoint = &here;
        e.exitPoint = &here;
    } else {
        for (GameObject* p : shelfPoints) e.allShopPoints.emplace_back(p);
        e.finishPoint = finishPoint;
        e.exitPoint = exitPoint;
    }
    for (GameObject* p : dropPoints) e.itemDropPoints.emplace_back(p);
    e.pasportAi = &papers;
    e.kassaObject = tillObject;
    for (Button* b : buttons) e.dialogButtons.emplace_back(b);
    e.bellSound = bellSound;
    e.dialogPanel = dialogPanel;
    e.dialogText = dialogText;
    e.questionsPanel = questionsPanel;
    e.doppelgangerWarningPanel = warningPanel;
    e.aiTrigger = &trigger;
    e.level1Quest = quest;

    // No frame has run since the object was created, so no step sees the visitor switched on
    // before the queue or a test does it.
    o.SetActive(false);
    // Visitors are appended, so their order in the queue is the order of the AddVisitor calls.
    buyerSystems->buyers.emplace_back(&o);
    return e;
}

}  // namespace gw::test
