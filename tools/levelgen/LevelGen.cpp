// Writes the game's level scenes from short level descriptions: tools/levelgen/levels/<scene>.json
// (rails as side-view knots, pickups, gates, slicers, trampolines, the level end) becomes
// assets/scenes/<scene>.json with every object, component and reference the game reads. Rails
// become Bezier control points through the knots (a smooth curve, handles from the neighbours);
// the level-end road is laid out by LevelEndRoadGenerator from its settings and the level's seed.
// Deterministic: the same description writes the same file byte for byte.
//
//   levelgen <descriptions folder> <assets folder> [--out <scenes folder>] [scene ...]
// The scenes go to <assets folder>/scenes unless --out names another folder (CI compares).
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/LevelEnd/LevelEndRoadGenerator.h"
#include "engine/reflect/Fields.h"

namespace {

using Json = nlohmann::ordered_json;
using vantry::Game::Gameplay::LevelEndRoadGenerator;
using vantry::Game::Gameplay::MultiplierZoneType;

// A point in the side view: z runs along the track and y is height. There is no x because the
// track lies in the plane x = 0. Descriptions give the pair as [z, y], the same order as the
// fields here.
struct Knot {
  float z = 0, y = 0;
};

// Rounded for readable, stable files.
double R(double v) { return std::round(v * 1000.0) / 1000.0; }
// Takes x, y, z, so a knot's y goes in before its z. Rounding also removes the tail a float gains
// when widened to double: 3.2f would otherwise be written as 3.200000047..., and R makes it 3.2.
Json P(float x, float y, float z) { return Json::array({R(x), R(y), R(z)}); }
Json Color(const glm::vec4& c) { return Json::array({R(c.r), R(c.g), R(c.b), R(c.a)}); }

// Collects objects in creation order and turns them into the scene text. Objects and components
// draw ids from one counter, so a reference needs just a number, whichever of the two it points
// at. Ids follow the order of calls, so moving a call renumbers everything created after it.
class SceneWriter {
 public:
  explicit SceneWriter(std::string label) : label_(std::move(label)) {}

  int NextId() { return nextId_++; }
  // A new object; returns its id. Components are added through the returned reference.
  Json& Object(const std::string& name, int parent = 0) {
    Json o;
    o["id"] = NextId();
    o["name"] = name;
    // Ids start at 1, which leaves 0 free to mean a root object; a root gets no "parent" key at
    // all.
    if (parent != 0) o["parent"] = parent;
    // Present from the start, so an object that never gets a component still has the key. Keys are
    // written in the order they are set here, as the JSON type keeps insertion order.
    o["components"] = Json::array();
    objects_.push_back(std::move(o));
    return objects_.back();
  }
  static int Id(const Json& o) { return o["id"].get<int>(); }
  // Appends a component and returns its id, which is what another component needs to refer to it.
  // References therefore dictate the order: the target is added first, or the field is filled in
  // afterwards, as AddKey does.
  int Component(Json& object, const std::string& type, Json fields = Json::object()) {
    Json c;
    c["type"] = type;
    const int id = NextId();
    c["id"] = id;
    // Without fields the key is left out rather than written as an empty object.
    if (!fields.empty()) c["fields"] = std::move(fields);
    object["components"].push_back(std::move(c));
    return id;
  }
  static Json Ref(int id) { return Json{{"ref", id}}; }

  // The outer frame is written by hand so that each object takes one compact line and a changed
  // object shows as one changed line. The comment goes through dump, which adds the quotes and
  // escapes what needs escaping.
  std::string Text(const std::string& comment) const {
    std::ostringstream out;
    out << "{\n  \"$comment\": " << Json(comment).dump() << ",\n  \"objects\": [\n";
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      // JSON allows no comma after the last element, so the final object ends with a plain
      // newline.
      out << "    " << objects_[i].dump() << (i + 1 < objects_.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
  }
  const std::string& Label() const { return label_; }

 private:
  std::string label_;
  // Raised for objects and components alike and never reset, so no id occurs twice in a scene.
  int nextId_ = 1;
  // A deque keeps the references Object returns valid while more objects are added.
  std::deque<Json> objects_;
};

// Ends the work on the current scene: main catches the exception, prints it and goes on with the
// next file.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// Checks the shape before reading, so a malformed knot is reported with its place in the level.
// [12, 3.5] gives z = 12 and y = 3.5.
Knot ReadKnot(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(where, "expected [z, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// Bezier control points through the knots: anchor, handle, handle, anchor, ... (local x = 0).
Json BezierPoints(const std::vector<Knot>& k) {
  Json points = Json::array();
  // Indexes outside the list are pulled to the nearest end, so the first and last knot stand in
  // for their missing neighbours. Needs at least one knot; AddRail insists on two.
  const auto at = [&](int i) { return k[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(k.size()) - 1))]; };
  // One round per stretch between two knots. Three points each plus the opening anchor make 3 * (n
  // - 1) + 1 points: 3 knots give 7.
  for (int i = 0; i + 1 < static_cast<int>(k.size()); ++i) {
    const Knot p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Only the first stretch writes its start; later ones begin at the anchor the previous stretch
    // ended with.
    if (i == 0) points.push_back(P(0, p1.y, p1.z));
    // A handle lies a sixth of the distance between the knot's two neighbours away from it. For
    // knots at z 0, 6 and 18 the handles around the middle one are 6 - 18/6 = 3 and 6 + 18/6 = 9.
    // They lie on one line through the knot, so the curve passes without a kink.
    points.push_back(P(0, p1.y + (p2.y - p0.y) / 6.0f, p1.z + (p2.z - p0.z) / 6.0f));
    points.push_back(P(0, p2.y - (p3.y - p1.y) / 6.0f, p2.z - (p3.z - p1.z) / 6.0f));
    points.push_back(P(0, p2.y, p2.z));
  }
  return points;
}

// What the Add functions pass along while one scene is built: the scene so far, the prefix for
// error messages and the counters behind object names. Magnets, keys and stick pieces share
// pickupCount; gate groups, slicers and trampolines share obstacleCount. A magnet followed by a
// key thus gives "Magnet (1)" and "ChestKey (2)".
struct Level {
  SceneWriter scene;
  std::string where;
  int railCount = 0, coinCount = 0, pickupCount = 0, obstacleCount = 0;
};

// The authored look of a rail by its gap (the material provider picks the live one at start).
std::string RailMaterial(float gap) {
  // Takes the first step the gap fits into, so the steps must stay in rising order: 3.0 gives
  // Rail_Gap3, 3.2 gives Rail_Gap4, and anything above 6 falls through to Rail_Gap8.
  for (const int step : {3, 4, 5, 6}) {
    if (gap <= static_cast<float>(step)) return "materials/Rail_Gap" + std::to_string(step);
  }
  return "materials/Rail_Gap8";
}

// Checks the knots before creating anything, then adds the spline, mesh parts and collider ahead
// of the two components that refer to them by id.
void AddRail(Level& level, const Json& e) {
  // The counter is raised only when the object is created, so the message adds 1 to name the rail
  // as the scene would.
  const std::string where = level.where + " rail " + std::to_string(level.railCount + 1);
  std::vector<Knot> knots;
  for (const Json& k : e.at("knots")) knots.push_back(ReadKnot(k, where));
  if (knots.size() < 2) Fail(where, "a rail needs at least two knots");
  for (std::size_t i = 1; i < knots.size(); ++i) {
    // Equal z is refused as well, so a rail can neither stand vertical nor turn back.
    if (knots[i].z <= knots[i - 1].z) Fail(where, "knots must run forward (z rising)");
  }
  const float gap = e.value("gap", 3.2f);
  const bool levelEnd = e.value("levelEnd", false);
  Json& rail = level.scene.Object("Rail (" + std::to_string(++level.railCount) + ")");
  rail["layer"] = "Rail";
  const int spline = level.scene.Component(rail, "vantry.Commons.Extras.Spline.BezierSpline",
                                           {{"points", BezierPoints(knots)},
                                            {"modes", Json::array()}});
  // back() is the spline only while it is the newest component. The next Component call appends to
  // the same array, which may also move its elements, so this reference must be used up before
  // then.
  Json& splineFields = rail["components"].back()["fields"];
  // One mode per knot, not per control point: 3 knots have 7 points but 3 modes.
  for (std::size_t i = 0; i < knots.size(); ++i) splineFields["modes"].push_back("Free");
  const int filter = level.scene.Component(rail, "engine.render.MeshFilter");
  const int renderer = level.scene.Component(
      rail, "engine.render.MeshRenderer", {{"material", levelEnd ? std::string("materials/LevelEndRail") : RailMaterial(gap)}});
  const int collider = level.scene.Component(rail, "engine.MeshCollider");
  // Ties the curve to the mesh and collider components of the same object. The width is the gap
  // plus 0.8, so the default gap of 3.2 gives 4.
  level.scene.Component(rail, "vantry.Utility.SplineTubeMeshGenerator.SplineRailMeshGenerator",
                        {{"spline", SceneWriter::Ref(spline)},
                         {"meshFilter", SceneWriter::Ref(filter)},
                         {"meshRenderer", SceneWriter::Ref(renderer)},
                         {"meshCollider", SceneWriter::Ref(collider)},
                         {"railWidth", R(gap + 0.8f)},
                         {"colliderMaterial", "settings/RailPhysicMaterial"}});
  Json railFields = {{"hitCollider", SceneWriter::Ref(collider)}, {"meshRenderer", SceneWriter::Ref(renderer)},
                     {"gapLength", R(gap)}};
  // Written only when true; an ordinary rail has no such key.
  if (levelEnd) railFields["isLevelEndRail"] = true;
  level.scene.Component(rail, "vantry.Game.Gameplay.Rail", railFields);
}

// A trigger sphere object on "MagnetisableCollectible" with a mesh; returns the object's id and
// the collider's id through colliderId.
Json& Pickup(Level& level, const std::string& name, Knot at, float radius, const Json& mesh, const std::string& material,
             int& colliderId) {
  Json& o = level.scene.Object(name);
  o["layer"] = "MagnetisableCollectible";
  o["position"] = P(0, at.y, at.z);
  // The collider's id goes out through the parameter because the return value is the object
  // itself, to which the caller adds its own component. Collider, filter, renderer is a fixed
  // order: AddStickPiece finds the renderer by its position.
  colliderId = level.scene.Component(o, "engine.SphereCollider", {{"isTrigger", true}, {"radius", R(radius)}});
  level.scene.Component(o, "engine.render.MeshFilter", mesh);
  level.scene.Component(o, "engine.render.MeshRenderer", {{"material", material}});
  return o;
}

// Spreads coins evenly on a straight line, both ends included. Without "to" they all sit at
// "from", and without "count" there is one.
void AddCoins(Level& level, const Json& e) {
  const std::string where = level.where + " coins";
  const Knot from = ReadKnot(e.at("from"), where);
  const Knot to = e.contains("to") ? ReadKnot(e.at("to"), where) : from;
  const int count = e.value("count", 1);
  if (count < 1) Fail(where, "count must be at least 1");
  for (int i = 0; i < count; ++i) {
    // A single coin would divide by zero, so it is placed at the start. Five coins from z 10 to 30
    // get t = 0, 0.25, 0.5, 0.75 and 1, that is z 10, 15, 20, 25 and 30.
    const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
    const Knot at{from.z + (to.z - from.z) * t, from.y + (to.y - from.y) * t};
    int collider = 0;
    // The trigger radius of 0.8 is larger than the visible 0.45, so a coin counts as touched
    // slightly before its surface is reached.
    Json& coin = Pickup(level, "Coin (" + std::to_string(++level.coinCount) + ")", at, 0.8f,
                        {{"shape", "Sphere"}, {"radius", 0.45}}, "materials/Coin", collider);
    Json fields = {{"triggerCollider", SceneWriter::Ref(collider)}};
    // This field and the next are written only when they differ from the plain coin, which keeps
    // the many coin entries short.
    if (e.value("amount", 1) != 1) fields["coinCollectionAmount"] = e.value("amount", 1);
    if (e.value("abOnly", false)) fields["coinCloudsABOnly"] = true;
    level.scene.Component(coin, "vantry.Game.Gameplay.CoinCollectible", fields);
  }
}

// The duration defaults to 30 and is read as a whole number, because the default's type decides
// the conversion: 12.5 would become 12.
void AddMagnet(Level& level, const Json& e) {
  int collider = 0;
  Json& magnet = Pickup(level, "Magnet (" + std::to_string(++level.pickupCount) + ")", ReadKnot(e.at("at"), level.where),
                        1.0f, {{"shape", "Capsule"}, {"radius", 0.35}, {"height", 1.4}}, "materials/Magnet", collider);
  level.scene.Component(magnet, "vantry.Game.Gameplay.MagnetCollectible",
                        {{"triggerCollider", SceneWriter::Ref(collider)}, {"magnetDuration", e.value("duration", 30)}});
}

// A chest-room key: a trigger on "MagnetisableCollectible" with a small gold key model (bow,
// shaft and bit) that shrinks away when it is collected.
void AddKey(Level& level, const Json& e) {
  const Knot at = ReadKnot(e.at("at"), level.where + " key");
  Json& key = level.scene.Object("ChestKey (" + std::to_string(++level.pickupCount) + ")");
  key["layer"] = "MagnetisableCollectible";
  key["position"] = P(0, at.y, at.z);
  const int keyId = SceneWriter::Id(key);
  const int collider = level.scene.Component(key, "engine.SphereCollider", {{"isTrigger", true}, {"radius", 1.1}});
  // The model this component refers to doesn't exist yet, so its field is left open here and
  // filled in at the end through the kept id.
  const int component = level.scene.Component(key, "vantry.Game.Gameplay.KeyCollectible", {{"triggerCollider", SceneWriter::Ref(collider)}});
  Json& model = level.scene.Object("Model", keyId);
  // The parts below are laid out along x. The quarter turn about y brings that axis into the plane
  // of the track, so the key is seen lengthwise from the side.
  model["rotation"] = Json{{"euler", Json::array({0, 90, 20})}};
  const int modelId = SceneWriter::Id(model);
  struct Part {
    const char* name;
    Json mesh;
    Json position;
  };
  // The parts overlap so that they read as one piece: the bow reaches x -0.17 while the shaft
  // starts at -0.35 and ends at 0.75. The bit sits near the far end and hangs below the shaft.
  const Part parts[] = {
      {"Bow", {{"shape", "Sphere"}, {"radius", 0.38}}, P(-0.55f, 0, 0)},
      {"Shaft", {{"shape", "Box"}, {"size", Json::array({1.1, 0.18, 0.18})}}, P(0.2f, 0, 0)},
      {"Bit", {{"shape", "Box"}, {"size", Json::array({0.16, 0.36, 0.16})}}, P(0.62f, -0.2f, 0)},
  };
  for (const Part& part : parts) {
    Json& o = level.scene.Object(part.name, modelId);
    o["position"] = part.position;
    level.scene.Component(o, "engine.render.MeshFilter", part.mesh);
    level.scene.Component(o, "engine.render.MeshRenderer", {{"material", "materials/ChestKey"}});
  }
  // Finds the collectible by id instead of position, so adding components to the key won't break
  // it. The reference to the key is still good although four objects were created since, thanks to
  // the deque.
  for (Json& c : key["components"]) {
    if (c["id"] == component) c["fields"]["model"] = SceneWriter::Ref(modelId);
  }
}

void AddStickPiece(Level& level, const Json& e) {
  int collider = 0;
  Json& piece = Pickup(level, "StickPiece (" + std::to_string(++level.pickupCount) + ")",
                       ReadKnot(e.at("at"), level.where), 0.9f, {{"shape", "Capsule"}, {"radius", 0.15}, {"height", 1.6}},
                       "materials/StickYellow", collider);
  piece["rotation"] = Json{{"euler", Json::array({0, 0, 90})}};
  // Index 2 is the renderer because Pickup adds collider, filter and renderer in that order.
  // Changing the order there would make this refer to another component without any error.
  const int renderer = piece["components"][2]["id"].get<int>();
  level.scene.Component(piece, "vantry.Game.Gameplay.StickCollectible",
                        {{"triggerCollider", SceneWriter::Ref(collider)},
                         {"meshRenderer", SceneWriter::Ref(renderer)},
                         {"lengthToAdd", R(e.value("length", 1.0f))}});
}

// A group of gates at one place along the track, stacked upwards from the rail: the rider takes
// the one it passes through (along the rail, or above it after a jump).
void AddGates(Level& level, const Json& e) {
  const std::string where = level.where + " gates";
  const Knot at = ReadKnot(e.at("at"), where);
  Json& group = level.scene.Object("GateGroup (" + std::to_string(++level.obstacleCount) + ")");
  group["position"] = P(0, at.y, at.z);
  const int groupId = SceneWriter::Id(group);
  level.scene.Component(group, "vantry.Game.Gameplay.StickLengthAdjusterGateGroup");
  int index = 0;
  for (const Json& g : e.at("gates")) {
    const std::string type = g.value("type", std::string("Add"));
    // Checked here because the type is written into the scene as text, and the name below treats
    // everything but Add as a minus.
    if (type != "Add" && type != "Subtract") Fail(where, "gate type must be Add or Subtract, not " + type);
    const float value = g.value("value", 10.0f);
    const float height = g.value("height", 5.0f);
    // Each gate is lifted by its own height times its index. With the defaults the first spans
    // -3.5 to 1.5 and the second 1.5 to 6.5, relative to the group. Gates meet edge to edge only
    // if all in the group use the same height and bottom.
    const float bottom = g.value("bottom", -3.5f) + static_cast<float>(index) * height;
    // The number counts through the whole group, whatever the type: an Add followed by a Subtract
    // gives "Gate +1" and "Gate -2".
    Json& gate = level.scene.Object("Gate " + std::string(type == "Add" ? "+" : "-") + std::to_string(index + 1), groupId);
    gate["layer"] = "Default";
    // Positions name the centre, hence half a height above the lower edge: -3.5 + 2.5 = -1 for the
    // first default gate.
    gate["position"] = P(0, bottom + height * 0.5f, 0);
    const int box = level.scene.Component(gate, "engine.BoxCollider",
                                          {{"isTrigger", true}, {"size", Json::array({6, R(height), 1})}});
    const int gateId = SceneWriter::Id(gate);
    Json& panel = level.scene.Object("Panel", gateId);
    panel["position"] = P(0, 0, 0);
    // The panel is 0.2 lower than the trigger, so stacked gates show a seam while their triggers
    // leave no gap between them.
    level.scene.Component(panel, "engine.render.MeshFilter",
                          {{"shape", "Box"}, {"size", Json::array({5.6, R(height - 0.2f), 0.12})}});
    const int panelRenderer = level.scene.Component(panel, "engine.render.MeshRenderer", {{"material", "materials/GatePanel"}});
    Json& label = level.scene.Object("Label", gateId);
    // Half the height is the gate's upper edge as seen from its centre; the label sits 0.8 above
    // it, at 3.3 for a height of 5.
    label["position"] = P(0, R(height * 0.5f + 0.8f), 0);
    const int text = level.scene.Component(label, "engine.render.WorldText",
                                           {{"height", 1.4}, {"font", "fonts/DejaVuSans-Bold"}, {"shadow", true}});
    Json settings = {{"adjusterType", type}, {"adjustmentValueText", R(value)}};
    // Added last because it refers to the panel's renderer, the label's text and the gate's own
    // collider.
    level.scene.Component(gate, "vantry.Game.Gameplay.StickLengthAdjusterGate",
                          {{"settings", settings},
                           {"bgMeshRenderer", SceneWriter::Ref(panelRenderer)},
                           {"text", SceneWriter::Ref(text)},
                           {"collider", SceneWriter::Ref(box)}});
    ++index;
  }
}

void AddSlicer(Level& level, const Json& e) {
  const Knot at = ReadKnot(e.at("at"), level.where + " slicer");
  const float gap = e.value("gap", 4.0f);
  Json& slicer = level.scene.Object("Slicer (" + std::to_string(++level.obstacleCount) + ")");
  slicer["position"] = P(0, at.y, at.z);
  const int slicerId = SceneWriter::Id(slicer);
  // The trigger is exactly as wide as the gap and centred 1 below the object, the same point the
  // blades turn about.
  const int box = level.scene.Component(slicer, "engine.BoxCollider",
                                        {{"isTrigger", true}, {"size", Json::array({R(gap), 5, 1})}, {"center", P(0, -1, 0)}});
  // The blades turn together about the track's direction, each keeping gap/2 from the centre.
  Json& spinner = level.scene.Object("Blades", slicerId);
  spinner["position"] = P(0, -1, 0);
  const int spinnerId = SceneWriter::Id(spinner);
  const int rotator = level.scene.Component(spinner, "vantry.Game.Utility.ObjectRotator",
                                            {{"rotationSpeed", 120}, {"rotationAxis", Json::array({0, 0, 1})}});
  int blades[2] = {0, 0};
  int bodies[2] = {0, 0};
  const char* names[2] = {"LeftBlade", "RightBlade"};
  for (int side = 0; side < 2; ++side) {
    Json& blade = level.scene.Object(names[side], spinnerId);
    // A gap of 4 puts the blades at x -2 and 2. That is the middle of a blade 0.25 thick, so its
    // inner face is 0.125 closer to the centre.
    blade["position"] = P(side == 0 ? -gap / 2 : gap / 2, 0, 0);
    blades[side] = SceneWriter::Id(blade);
    // Kinematic, so the blade follows its turning parent instead of being pushed by forces or
    // pulled down by gravity.
    bodies[side] = level.scene.Component(blade, "engine.Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    level.scene.Component(blade, "engine.render.MeshFilter", {{"shape", "Box"}, {"size", Json::array({0.25, 3.2, 3.2})}});
    level.scene.Component(blade, "engine.render.MeshRenderer", {{"material", "materials/SlicerBlade"}});
  }
  // The pieces are given as object ids, the bodies and the rotator as component ids. One array
  // slot per side keeps each blade paired with its own body.
  level.scene.Component(slicer, "vantry.Game.Gameplay.Slicer",
                        {{"leftPiece", SceneWriter::Ref(blades[0])},
                         {"rightPiece", SceneWriter::Ref(blades[1])},
                         {"boxCollider", SceneWriter::Ref(box)},
                         {"gapDistance", R(gap)},
                         {"leftPieceRb", SceneWriter::Ref(bodies[0])},
                         {"rightPieceRb", SceneWriter::Ref(bodies[1])},
                         {"objectRotator", SceneWriter::Ref(rotator)}});
}

void AddTrampoline(Level& level, const Json& e) {
  const Knot at = ReadKnot(e.at("at"), level.where + " trampoline");
  Json& trampoline = level.scene.Object("Trampoline (" + std::to_string(++level.obstacleCount) + ")");
  trampoline["layer"] = "Trampoline";
  trampoline["position"] = P(0, at.y, at.z);
  const int trampolineId = SceneWriter::Id(trampoline);
  // Larger than the plate in every direction (6 x 2.5 x 5 around 5 x 0.4 x 4), so contact
  // registers before the visible surface is reached.
  level.scene.Component(trampoline, "engine.BoxCollider", {{"isTrigger", true}, {"size", Json::array({6, 2.5, 5})}});
  Json& visuals = level.scene.Object("Visuals", trampolineId);
  const int visualsId = SceneWriter::Id(visuals);
  level.scene.Component(visuals, "engine.render.MeshFilter", {{"shape", "Box"}, {"size", Json::array({5, 0.4, 4})}});
  level.scene.Component(visuals, "engine.render.MeshRenderer", {{"material", "materials/Trampoline"}});
  // visualsRoot names the child object, not its mesh, so whatever moves it leaves the trigger on
  // the parent in place. The velocity defaults to 30.
  level.scene.Component(trampoline, "vantry.Game.Gameplay.Trampoline",
                        {{"visualsRoot", SceneWriter::Ref(visualsId)},
                         {"settings", {{"bounceVerticalVelocityToAdd", R(e.value("velocity", 30.0f))}}}});
}

// Sets a thin trigger across the track, 8 wide and 10 high around the knot, so it reaches 5 above
// and 5 below it. The knot arrives already checked by Generate.
void AddInitiator(Level& level, Knot at) {
  Json& initiator = level.scene.Object("LevelEndInitiator");
  initiator["position"] = P(0, at.y, at.z);
  level.scene.Component(initiator, "engine.BoxCollider", {{"isTrigger", true}, {"size", Json::array({8, 10, 1})}});
  level.scene.Component(initiator, "vantry.Game.Gameplay.LevelEndInitiator");
}

// The road of zones from its settings (assets/settings/Levels/<file>, overridden by the level's
// own "settings"), then the wall after it.
void AddRoad(Level& level, const Json& e, const std::filesystem::path& assets) {
  const std::string where = level.where + " road";
  const Knot start = ReadKnot(e.at("start"), where);
  LevelEndRoadGenerator::Settings settings;
  const std::string settingsFile = e.value("settingsFile", std::string("settings/Levels/LevelEndRoad"));
  {
    std::ifstream in(assets / (settingsFile + ".json"));
    if (!in) Fail(where, "cannot read " + settingsFile + ".json");
    Json file = Json::parse(in);
    // The note at the top of a settings file is not a setting, so it is taken out before the
    // fields are matched.
    file.erase("$comment");
    engine::LoadContext ctx(settingsFile);
    engine::ApplyFieldsTo(settings, file, ctx);
  }
  // Has to come after the file, so that a value given by the level wins over the shared one.
  if (e.contains("settings")) {
    engine::LoadContext ctx(where);
    engine::ApplyFieldsTo(settings, e.at("settings"), ctx);
  }
  // A road without a seed uses 1, so two such roads with equal settings get the same zones.
  const auto zones = LevelEndRoadGenerator::Layout(settings, e.value("seed", 1u));

  // Created ahead of the zones because they need its id as their parent. The reference is used
  // again after the loop, which the deque permits.
  Json& road = level.scene.Object("LevelEndRoad");
  road["tag"] = LevelEndRoadGenerator::levelEndRoadTag;
  road["position"] = P(0, start.y, start.z);
  const int roadId = SceneWriter::Id(road);
  Json ordered = Json::array();
  // This list and the next grow together: the percentage at position i belongs to the chest zone
  // at position i.
  Json chests = Json::array();
  Json passes = Json::array();
  // The road component is written after its zones, so that the zone components it names exist.
  int index = 0;
  for (const auto& z : zones) {
    Json& zone = level.scene.Object("Zone (" + std::to_string(++index) + ")", roadId);
    zone["layer"] = "LevelEndMultiplier";
    // The offset counts from the start of the road, as the zone is its child, and marks the middle
    // of the zone, since the trigger reaches half a length to both sides.
    zone["position"] = P(0, 0, z.offset);
    const int zoneObject = SceneWriter::Id(zone);
    const int box = level.scene.Component(zone, "engine.BoxCollider",
                                          {{"isTrigger", true},
                                           {"size", Json::array({10, 16, R(z.length)})},
                                           {"center", P(0, 7.5f, 0)}});
    Json& floor = level.scene.Object("ScaleRoot", zoneObject);
    // The mesh is 0.98 deep and stretched by the zone's length. A zone of length 10 shows 9.8 of
    // floor, which leaves a narrow line between neighbours.
    floor["scale"] = P(1, 1, z.length);
    level.scene.Component(floor, "engine.render.MeshFilter", {{"shape", "Box"}, {"size", Json::array({9, 0.5, 0.98})}});
    const int renderer = level.scene.Component(floor, "engine.render.MeshRenderer", {{"material", "materials/ZoneFloor"}});
    const int floorId = SceneWriter::Id(floor);
    Json& label = level.scene.Object("MultiplierText", zoneObject);
    label["position"] = P(0, 1.6f, 0);
    const int text = level.scene.Component(
        label, "engine.render.WorldText",
        {{"text", "x" + std::to_string(z.multiplierValue)}, {"height", 1.6}, {"font", "fonts/DejaVuSans-Bold"}, {"shadow", true}});
    // Written as text; whatever is none of the three special types becomes Normal.
    const char* type = z.type == MultiplierZoneType::Chest            ? "Chest"
                       : z.type == MultiplierZoneType::HighMultiplier ? "HighMultiplier"
                       : z.type == MultiplierZoneType::LowMultiplier  ? "LowMultiplier"
                                                                      : "Normal";
    // The effects and the chest are named by text, not by reference, since this scene doesn't
    // create them.
    Json fields = {{"scaleRoot", SceneWriter::Ref(floorId)},
                   {"triggerCollider", SceneWriter::Ref(box)},
                   {"baseMeshRenderer", SceneWriter::Ref(renderer)},
                   {"multiplierText", SceneWriter::Ref(text)},
                   {"levelEndSuccessVfxTemplate", "ZoneConfetti"},
                   {"highMultiplierVfxTemplate", "HighMultiplierVfx"},
                   {"chestTemplate", "LevelEndChest"},
                   {"type", type},
                   {"multiplierValue", z.multiplierValue},
                   {"baseColor", Color(z.color)}};
    const int zoneComponent = level.scene.Component(zone, "vantry.Game.Gameplay.LevelEndMultiplierZone", fields);
    // The road refers to the zone's component, not the zone object. The loop keeps the layout's
    // order, which is what makes this list ordered.
    ordered.push_back(SceneWriter::Ref(zoneComponent));
    if (z.type == MultiplierZoneType::Chest) {
      chests.push_back(SceneWriter::Ref(zoneComponent));
      passes.push_back(R(z.passPercentage));
    }
  }
  level.scene.Component(road, "vantry.Game.Gameplay.LevelEndRoad",
                        {{"multiplierZonesOrdered", ordered}, {"chestZones", chests}, {"chestZonePlayerPassPercentages", passes}});
  // Relies on at least one zone, with the farthest one last. Half a length is added because the
  // offset is the zone's middle: offset 40 and length 10 end the road at 45.
  const float roadLength = zones.back().offset + zones.back().length * 0.5f;
  Json& wall = level.scene.Object("LevelEndWall");
  wall["layer"] = "LevelEndWall";
  // The wall is 2 deep, so moving its centre 1 further puts its near face exactly at the end of
  // the road. At 20 high and raised by 8 it spans from 2 below the start to 18 above.
  wall["position"] = P(0, start.y + 8, start.z + roadLength + 1);
  level.scene.Component(wall, "engine.BoxCollider", {{"size", Json::array({12, 20, 2})}});
  level.scene.Component(wall, "engine.render.MeshFilter", {{"shape", "Box"}, {"size", Json::array({12, 20, 2})}});
  level.scene.Component(wall, "engine.render.MeshRenderer", {{"material", "materials/LevelEndWall"}});
}

// Builds one scene in memory and returns its text; nothing is written here. Elements are handled
// in the order of the description, so ids and numbered names follow that order too. A missing
// "track" throws, as does any error further down.
std::string Generate(const Json& d, const std::string& label, const std::filesystem::path& assets) {
  Level level{SceneWriter(label), label};
  Json& properties = level.scene.Object("LevelProperties");
  level.scene.Component(properties, "vantry.Game.Levels.PalomirLevelProperties",
                        {{"isBonusLevel", d.value("bonus", false)}});
  for (const Json& e : d.at("track")) {
    // Each element names its kind, and an unknown one fails the whole scene, so a typo can't
    // quietly drop part of a level. A new kind needs its branch ahead of the final else.
    const std::string kind = e.at("kind").get<std::string>();
    if (kind == "rail") AddRail(level, e);
    else if (kind == "coins") AddCoins(level, e);
    else if (kind == "magnet") AddMagnet(level, e);
    else if (kind == "stick") AddStickPiece(level, e);
    else if (kind == "key") AddKey(level, e);
    else if (kind == "gates") AddGates(level, e);
    else if (kind == "slicer") AddSlicer(level, e);
    else if (kind == "trampoline") AddTrampoline(level, e);
    else if (kind == "initiator") AddInitiator(level, ReadKnot(e.at("at"), label + " initiator"));
    else if (kind == "road") AddRoad(level, e, assets);
    else Fail(label, "unknown track element kind '" + kind + "'");
  }
  return level.scene.Text(d.value("comment", std::string()) + " Written by tools/levelgen from tools/levelgen/levels/" +
                          label + ".json.");
}

}  // namespace

// Returns 2 for wrong usage, 1 if any scene failed and 0 otherwise, so a calling script can tell
// them apart.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: levelgen <descriptions folder> <assets folder> [--out <scenes folder>] [scene ...]\n";
    return 2;
  }
  const std::filesystem::path descriptions = argv[1];
  const std::filesystem::path assets = argv[2];
  std::filesystem::path out = assets / "scenes";
  int first = 3;
  // Recognised only directly after the two folders and only with a folder behind it; anywhere else
  // the word would be taken as a scene name.
  if (argc > 4 && std::string(argv[3]) == "--out") {
    out = argv[4];
    first = 5;
  }
  std::vector<std::filesystem::path> files;
  if (argc > first) {
    // Scenes are named without folder or extension; a name with no matching file fails later, when
    // it is opened.
    for (int i = first; i < argc; ++i) files.push_back(descriptions / (std::string(argv[i]) + ".json"));
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(descriptions)) {
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // A directory is listed in no particular order, so sorting keeps the order of the messages the
    // same from run to run.
    std::sort(files.begin(), files.end());
  }
  int failures = 0;
  for (const auto& file : files) {
    const std::string scene = file.stem().string();
    // The try block sits inside the loop, so one broken description is counted and reported while
    // the others are still written.
    try {
      std::ifstream in(file);
      if (!in) throw std::runtime_error("cannot read " + file.string());
      const Json description = Json::parse(in);
      // The full text exists before the output is opened, so a description that fails leaves the
      // earlier scene file as it was.
      const std::string text = Generate(description, scene, assets);
      // Binary mode keeps line ends as they are on every platform, which the byte-for-byte promise
      // depends on. The stream is a temporary and closes at the end of this statement.
      std::ofstream(out / (scene + ".json"), std::ios::binary) << text;
      std::cout << "wrote scenes/" << scene << ".json\n";
    } catch (const std::exception& e) {
      std::cerr << "levelgen: " << scene << ": " << e.what() << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
