/*
 * Fills a folder with made-up aircraft, each with an aircraft.cfg of varying size and a fixed
 * panel.cfg. For each aircraft the flight model sections are built first, then liveries are put in
 * front of them until a randomly chosen size is reached, and the text is written through the
 * FileSystem. One Random object is handed by reference through all the text builders, so every
 * draw shifts those after it: adding, removing or moving one changes the rest of that aircraft.
 * The titles that went into each file are returned with its path and size, for callers to compare
 * against.
 */
#include "hangar.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace gv {
namespace {

// splitmix64: tiny, fast, and the same sequence everywhere (the standard library's
// distributions are not specified bit for bit).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    // The state itself only steps by an odd constant, so it passes through every 64-bit value
    // before repeating; the shifts and multiplications scramble a copy. Overflow here is wanted
    // and well defined, because the type is unsigned.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // A whole number from `low` to `high`, both included.
  int Between(int low, int high) {
    // Needs low <= high. Between(5, 20) takes the remainder by 16, which is 0 to 15, and adds 5.
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool Coin() { return (Next() & 1) != 0; }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    // Hands back a reference into `items`, so the array must outlive its use.
    return items[static_cast<std::size_t>(Next() % N)];
  }

 private:
  std::uint64_t state_;
};

// `scaled` / 10^decimals written with exactly `decimals` digits after the point; whole numbers
// only, so the text is the same on every platform.
std::string Decimal(long long scaled, int decimals) {
  const bool negative = scaled < 0;
  // The sign is taken off first and the rest is done unsigned: the most negative value can be
  // negated without overflow, and a small one keeps its sign. Decimal(-5, 2) gives "-0.05", where
  // 0 as the whole part could not have carried the minus.
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(scaled)
                                                : static_cast<unsigned long long>(scaled);
  unsigned long long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / unit);
  if (decimals > 0) {
    const std::string fraction = std::to_string(magnitude % unit);
    text += '.';
    // Puts back the zeros that to_string drops: Decimal(305, 2) leaves 5 as the remainder, which
    // becomes "05" and so "3.05". The remainder is below 10^decimals, so it never has more digits
    // than asked for and the subtraction can't wrap.
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

// Pads but never cuts: 42 at width 4 gives "0042", and 12345 stays "12345".
std::string Padded(int number, std::size_t width) {
  const std::string text = std::to_string(number);
  return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

std::string Hex(std::uint64_t value, std::size_t digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(digits, '0');
  // Fills from the right, lowest digit first, and drops whatever does not fit: Hex(0x12345, 4)
  // gives "2345". The test before the decrement lets the unsigned index stop after 0.
  for (std::size_t i = digits; i-- > 0; value >>= 4) text[i] = kDigits[value & 0xf];
  return text;
}

// Lines with CR LF ends, as the simulator's own tools write them.
class Lines {
 public:
  void Add(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
  }
  void Add(std::string_view key, std::string_view value) {
    text_ += key;
    text_ += '=';
    text_ += value;
    text_ += "\r\n";
  }
  void Section(std::string_view name) {
    // The blank line goes between sections, not before the first. Two separately built texts
    // therefore need one added when they are joined.
    if (!text_.empty()) text_ += "\r\n";
    text_ += '[';
    text_ += name;
    text_ += "]\r\n";
  }
  void Append(const std::string& more) { text_ += more; }
  std::size_t size() const { return text_.size(); }
  // Not const, so that the finished text can be moved out instead of copied.
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// Base figures for one kind of aircraft; the generator varies some of them by a draw, so changing
// a row also moves the range of the values derived from it.
struct Model {
  const char* role;         // ui_typerole
  const char* atc_type;     // what ATC calls it
  const char* parking;      // atc_parking_types
  int engines;
  int cruise_kt;
  int empty_lb;
  int stations;
};

// Only the last row lies above the 60000 lb at which atc_heavy becomes 1. The smallest station
// count, 4, leaves at least 2 after the draw that can take 2 away.
constexpr std::array<Model, 5> kModels = {{
    {"Single Engine Prop", "CESSNA", "RAMP", 1, 120, 1650, 4},
    {"Twin Engine Prop", "BEECHCRAFT", "RAMP", 2, 210, 4200, 6},
    {"Turboprop Airliner", "DEHAVILLAND", "GATE,RAMP", 2, 270, 22000, 10},
    {"Business Jet", "LEARJET", "RAMP,GATE", 2, 440, 13000, 8},
    {"Commercial Airliner", "BOEING", "GATE", 2, 470, 91000, 12},
}};

constexpr std::array<const char*, 8> kAirlines = {
    "Nordlys Air", "Cape Harbour Express", "Valley Commuter", "Brightwater Airways",
    "Skylark Charter", "Red Fern Aviation", "Trans Lakes", "Polar Cargo"};
constexpr std::array<const char*, 6> kNicknames = {"Ridge Runner", "Puddle Jumper", "Old Faithful",
                                                   "Night Owl",    "Ice Breaker",   "Sunday Best"};
constexpr std::array<const char*, 6> kColours = {"white", "navy blue", "sunset orange",
                                                 "forest green", "silver", "red and cream"};
// The first two names go to stations 0 and 1 in this order; later stations pick from all five, so
// a name can come up again.
constexpr std::array<const char*, 5> kStationNames = {"Pilot", "Co-Pilot", "Passenger", "Baggage",
                                                      "Cargo"};

std::string Description(Random& random, const Model& model, const std::string& type_name,
                        const char* airline) {
  // Cuts at the first space: "GA-42 Business Jet" gives "GA-42".
  const std::string short_name = type_name.substr(0, type_name.find(' '));
  std::string text = "The " + short_name + " is a " + model.role +
                     " built for short fields and long days.\\n\\n";
  // The inner quotes are written as they are, unescaped, although the whole description is put in
  // quotes too. A reader of this line can't take the second quote for its end.
  text += "Pilots call it the \"" + std::string(random.Pick(kNicknames)) +
          "\" for its manners in a crosswind. ";
  text += "This livery carries the " + std::string(random.Pick(kColours)) + " colours of " +
          airline + ". ";
  // One to four extra sentences, the same kind possibly more than once, make the sections differ
  // in length. The escaped "\\n" in these texts is a backslash and an n, so the description stays
  // on one line of the file.
  const int extra = random.Between(1, 4);
  for (int i = 0; i < extra; ++i) {
    switch (random.Between(0, 3)) {
      case 0:
        text += "Cruise speed " + std::to_string(model.cruise_kt + random.Between(-10, 10)) +
                " kt, range " + std::to_string(random.Between(400, 3200)) + " nm. ";
        break;
      case 1:
        text += "The panel follows the \"" + std::string(random.Pick(kNicknames)) +
                "\" layout, with a \"GPS 500\" in the centre stack. ";
        break;
      case 2:
        text += "Service ceiling " + std::to_string(random.Between(12, 41) * 1000) +
                " ft; rate of climb " + std::to_string(random.Between(700, 3500)) + " ft/min. ";
        break;
      default:
        text += "Model version " + std::to_string(random.Between(1, 4)) + "." +
                std::to_string(random.Between(0, 9)) + ", textures by the " +
                airline + " paint shop.\\n";
        break;
    }
  }
  return text;
}

std::string FltsimSection(Random& random, int index, int livery, const Model& model,
                          const std::string& type_name, std::vector<std::string>* titles) {
  const std::string name = "Generated " + Padded(index, 4);
  // For index 42 and livery 0 this gives "Generated 0042 Livery 0", which is unique within the
  // hangar because both numbers are in it.
  const std::string title = name + " Livery " + std::to_string(livery);
  const char* airline = random.Pick(kAirlines);
  Lines lines;
  lines.Section("fltsim." + std::to_string(livery));
  // About half of the titles stand in quotes: those are the lines a check rewrites.
  lines.Add("title", random.Coin() ? "\"" + title + "\"" : title);
  // Stored without quotes whichever way the line was written, so the list holds the bare title.
  // `titles` may be null.
  if (titles) titles->push_back(title);
  lines.Add("sim", "Generated" + Padded(index, 4));
  // Liveries 2, 5, 8 and so on name a model; the others have the key with an empty value.
  lines.Add("model", livery % 3 == 2 ? "floats" : "");
  lines.Add("panel", "");
  lines.Add("sound", "");
  lines.Add("texture", livery == 0 ? "" : std::to_string(livery));
  lines.Add("kb_checklists", "Generated" + Padded(index, 4) + "_check");
  lines.Add("kb_reference", "Generated" + Padded(index, 4) + "_ref");
  lines.Add("atc_id", "N" + std::to_string(random.Between(100, 999)) + "GA");
  lines.Add("atc_id_enable", "1");
  lines.Add("atc_airline", airline);
  lines.Add("atc_flight_number", std::to_string(random.Between(10, 9999)));
  lines.Add("atc_heavy", model.empty_lb > 60000 ? "1" : "0");
  lines.Add("atc_parking_types", model.parking);
  lines.Add("atc_parking_codes", "GEN");
  // Eight digits keep the low 32 bits of the draw.
  lines.Add("atc_id_color", "0x" + Hex(random.Next(), 8));
  lines.Add("atc_id_font", "Verdana,-11,1,600,0");
  lines.Add("visual_damage", "1");
  lines.Add("ui_manufacturer", "\"Generated Aircraft Co.\"");
  lines.Add("ui_type", "\"" + type_name + "\"");
  lines.Add("ui_variation", "\"" + std::string(airline) + " " + std::to_string(livery) + "\"");
  lines.Add("ui_typerole", "\"" + std::string(model.role) + "\"");
  lines.Add("ui_createdby", "\"Hangar Generator\"");
  lines.Add("description", "\"" + Description(random, model, type_name, airline) + "\"");
  return lines.text();
}

// Everything after the FLTSIM sections: the flight model, with counts that vary per aircraft.
std::string ModelSections(Random& random, const Model& model, const std::string& type_name) {
  Lines lines;
  lines.Section("General");
  lines.Add("atc_type", "\"" + std::string(model.atc_type) + "\"");
  lines.Add("atc_model", "\"" + type_name.substr(0, type_name.find(' ')) + "\"");
  lines.Add("editable", "1");
  lines.Add("performance", "\"Cruise Speed\\n" + std::to_string(model.cruise_kt) +
                               " kt\\n\\nEngines\\n" + std::to_string(model.engines) + "\"");
  lines.Add("Category", "airplane");

  lines.Section("WEIGHT_AND_BALANCE");
  const int empty = model.empty_lb + random.Between(-200, 200);
  // Multiplies before dividing to keep whole-number precision: an empty weight of 1657 gives 26512
  // / 10 = 2651.
  lines.Add("max_gross_weight", std::to_string(empty * 16 / 10));
  lines.Add("empty_weight", std::to_string(empty));
  lines.Add("reference_datum_position", "0.0, 0.0, 0.0");
  lines.Add("empty_weight_CG_position", Decimal(-random.Between(50, 400), 2) + ", 0.0, " +
                                            Decimal(random.Between(-30, 30), 2));
  // The two ranges, 0.05 to 0.20 here and 0.25 to 0.40 for the aft limit, don't overlap, so the
  // forward limit is always the smaller one.
  lines.Add("CG_forward_limit", Decimal(random.Between(5, 20), 2));
  lines.Add("CG_aft_limit", Decimal(random.Between(25, 40), 2));
  lines.Add("empty_weight_pitch_MOI", std::to_string(empty * random.Between(2, 9)));
  lines.Add("empty_weight_roll_MOI", std::to_string(empty * random.Between(1, 6)));
  lines.Add("empty_weight_yaw_MOI", std::to_string(empty * random.Between(3, 12)));
  lines.Add("empty_weight_coupled_MOI", "0.0");
  // Gives 2 to 16 stations with the present models. The number is written first and both loops
  // below run to it, so the file's count agrees with its lines.
  const int stations = model.stations + random.Between(-2, 4);
  lines.Add("max_number_of_stations", std::to_string(stations));
  for (int i = 0; i < stations; ++i) {
    lines.Add("station_load." + std::to_string(i),
              std::to_string(random.Between(0, 200)) + ", " +
                  Decimal(random.Between(-400, 400), 1) + ", " +
                  Decimal(random.Between(-30, 30), 1) + ", " + Decimal(random.Between(-10, 20), 1));
  }
  // A second loop rather than one shared one, so that all loads stand before all names in the
  // file.
  for (int i = 0; i < stations; ++i) {
    lines.Add("station_name." + std::to_string(i),
              i < 2 ? kStationNames[static_cast<std::size_t>(i)] : random.Pick(kStationNames));
  }

  lines.Section("airplane_geometry");
  // The draws are in tenths: 1700 to 13000 with one decimal is 170.0 to 1300.0. The other lines of
  // this section work the same way.
  lines.Add("wing_area", Decimal(random.Between(1700, 13000), 1));
  lines.Add("wing_span", Decimal(random.Between(360, 1200), 1));
  lines.Add("wing_root_chord", Decimal(random.Between(40, 200), 1));
  lines.Add("wing_dihedral", Decimal(random.Between(10, 70), 1));
  lines.Add("wing_incidence", Decimal(random.Between(0, 30), 1));
  lines.Add("wing_sweep", Decimal(random.Between(0, 300), 1));
  lines.Add("htail_area", Decimal(random.Between(300, 3000), 1));
  lines.Add("vtail_area", Decimal(random.Between(200, 2500), 1));
  lines.Add("elevator_up_limit", Decimal(random.Between(150, 300), 1));
  lines.Add("elevator_down_limit", Decimal(random.Between(100, 250), 1));
  lines.Add("aileron_up_limit", Decimal(random.Between(150, 250), 1));
  lines.Add("rudder_limit", Decimal(random.Between(200, 300), 1));

  lines.Section("flight_tuning");
  for (const char* key :
       {"cruise_lift_scalar", "parasite_drag_scalar", "induced_drag_scalar",
        "elevator_effectiveness", "aileron_effectiveness", "rudder_effectiveness",
        "pitch_stability", "roll_stability", "yaw_stability", "elevator_trim_effectiveness",
        "aileron_trim_effectiveness", "rudder_trim_effectiveness"}) {
    // Draws of 80 to 120 with two decimals give factors from 0.80 to 1.20, spread around 1.
    lines.Add(key, Decimal(random.Between(80, 120), 2));
  }
  for (const char* key : {"hi_alpha_on_roll", "hi_alpha_on_yaw", "p_factor_on_yaw",
                          "torque_on_roll", "gyro_precession_on_roll", "gyro_precession_on_yaw"}) {
    lines.Add(key, Decimal(random.Between(0, 100), 2));
  }

  lines.Section("contact_points");
  // Three to eight points. The first three start with 1 and the rest with 2, and each line ends
  // with its own number.
  const int points = random.Between(3, 8);
  for (int i = 0; i < points; ++i) {
    lines.Add("point." + std::to_string(i),
              std::to_string(i < 3 ? 1 : 2) + ", " + Decimal(random.Between(-300, 100), 2) +
                  ", " + Decimal(random.Between(-200, 200), 2) + ", " +
                  Decimal(random.Between(-80, -20), 2) + ", 1500, 0, 0.5, 45.0, 0.2, 2.5, 0.7, " +
                  "0.0, 0.0, " + std::to_string(i));
  }
  lines.Add("max_number_of_points", std::to_string(points));

  lines.Section("lights");
  const int lights = random.Between(4, 10);
  for (int i = 0; i < lights; ++i) {
    lines.Add("light." + std::to_string(i),
              std::to_string(random.Between(1, 5)) + ", " + Decimal(random.Between(-300, 50), 2) +
                  ", " + Decimal(random.Between(-200, 200), 2) + ", " +
                  Decimal(random.Between(0, 60), 2) + ", fx_navred ,");
  }

  // The simulator's own aircraft carry their cameras in the file; their Title lines are in
  // quotes too, and a check rewrites them with the rest.
  const std::array<const char*, 2> cameras = {"Virtual Cockpit", "Tail View"};
  // These lines have spaces around "=", which the two-part Add does not write, so each one is put
  // together as a single string. Index 0 is the cockpit camera and index 1 the outside one, which
  // decides Origin and Category.
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    lines.Section("CameraDefinition." + std::to_string(i));
    lines.Add("Title = \"" + std::string(cameras[i]) + "\"");
    // The usual 8-4-4-4-12 grouping of a GUID, from five draws of which Hex keeps only the low
    // digits. The values come from the seeded sequence, not from the system.
    lines.Add("Guid = {" + Hex(random.Next(), 8) + "-" + Hex(random.Next(), 4) + "-" +
              Hex(random.Next(), 4) + "-" + Hex(random.Next(), 4) + "-" + Hex(random.Next(), 12) +
              "}");
    lines.Add("Origin = " + std::string(i == 0 ? "Virtual Cockpit" : "Center"));
    lines.Add("MomentumEffect = Yes");
    lines.Add("SnapPbhAdjust = Swivel");
    lines.Add("SnapPbhReturn = False");
    lines.Add("PanPbhAdjust = Swivel");
    lines.Add("PanPbhReturn = False");
    lines.Add("Track = None");
    lines.Add("ShowAxis = YES");
    lines.Add("AllowZoom = TRUE");
    lines.Add("InitialZoom = " + Decimal(random.Between(40, 100), 2));
    lines.Add("SmoothZoomTime = 2.0");
    lines.Add("ShowWeather = Yes");
    lines.Add("XyzAdjust = TRUE");
    lines.Add("ShowLensFlare = FALSE");
    lines.Add(std::string("Category = ") + (i == 0 ? "Cockpit" : "Outside"));
    lines.Add("PitchPanRate = 30");
    lines.Add("HeadingPanRate = 75");
    lines.Add("InitialXyz = " + Decimal(random.Between(-50, 50), 2) + ", " +
              Decimal(random.Between(0, 30), 2) + ", " + Decimal(random.Between(-20, 20), 2));
    lines.Add("InitialPbh = " + std::to_string(random.Between(0, 10)) + ", 0, 0");
  }
  return lines.text();
}

// The same bytes for all aircraft and without a single draw, so editing it leaves the generated
// aircraft.cfg texts as they were.
constexpr char kPanelCfg[] =
    "[Window Titles]\r\n"
    "Window00=Main Panel\r\n"
    "Window01=Radio Stack\r\n"
    "Window02=GPS\r\n"
    "\r\n"
    "[Window00]\r\n"
    "file=panel_background.bmp\r\n"
    "size_mm=1024\r\n"
    "position=7\r\n"
    "visible=1\r\n"
    "ident=MAIN_PANEL\r\n"
    "gauge00=SimIcons1024!Kneeboard Icon, 150,730\r\n"
    "gauge01=SimIcons1024!ATC Icon, 170,730\r\n"
    "gauge02=SimIcons1024!Map Icon, 190,730\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=145,250\r\n"
    "position=8\r\n"
    "visible=0\r\n"
    "ident=RADIO_STACK_PANEL\r\n"
    "gauge00=Bendix_King_Radio!Bendix-King Radio Audio, 0,0\r\n"
    "gauge01=Bendix_King_Radio!Bendix-King Radio Nav-Comm 1, 0,28\r\n"
    "\r\n"
    "[VCockpit01]\r\n"
    "size_mm=512,512\r\n"
    "pixel_size=512,512\r\n"
    "texture=$VC01\r\n"
    "gauge00=SimIcons1024!Kneeboard Icon, 20,20\r\n";

}  // namespace

// Also the folder's name, and the beginning of each title in FltsimSection; the two are built
// separately and must be changed together. From index 10000 on the number simply has five digits.
std::string GeneratedAircraftName(int index) { return "Generated " + Padded(index, 4); }

// `options` must have max_config_bytes no smaller than min_config_bytes, as their difference is
// unsigned. `titles` may be null; otherwise the new titles are added after what it already holds.
std::string GenerateAircraftConfig(int index, const HangarOptions& options,
                                   std::vector<std::string>* titles) {
  // Each aircraft its own sequence: aircraft 42 is the same in a hangar of 50 and of 5000.
  Random random(options.seed ^ (0x632be59bd9b4e019ULL * static_cast<std::uint64_t>(index + 1)));
  const Model& model = random.Pick(kModels);
  const std::string type_name = "GA-" + std::to_string(random.Between(10, 99)) + " " + model.role;
  const std::size_t span = options.max_config_bytes - options.min_config_bytes;
  // Aim above the lower bound by more than a section: the last one that would overshoot the
  // target is left out.
  const std::size_t target = options.min_config_bytes + span * 3 / 10 +
                             static_cast<std::size_t>(random.Next() % (span * 6 / 10 + 1));
  // Stands last in the file but is made first, because the loop needs its size to know how much
  // room the liveries have.
  const std::string rest = ModelSections(random, model, type_name);

  Lines lines;
  int livery = 0;
  std::vector<std::string> made;
  // Liveries until the file reaches its size; at least two, as most aircraft have.
  for (;;) {
    const std::string section = FltsimSection(random, index, livery, model, type_name, &made);
    // With 3000 bytes so far, a section of 1200 and a rest of 5000, the sum is 9202, so a target
    // of 9000 ends the loop. The first two liveries skip this test, so a small target can be
    // exceeded.
    if (livery >= 2 && lines.size() + section.size() + 2 + rest.size() > target) break;
    if (!lines.text().empty()) lines.Append("\r\n");
    lines.Append(section);
    ++livery;
  }
  // Each call of FltsimSection records a title, and the loop ends only after a call whose section
  // was not used. Three sections in the file mean four titles here, so exactly one has to go.
  made.pop_back();  // the section that did not fit
  lines.Append("\r\n");
  lines.Append(rest);
  if (titles) titles->insert(titles->end(), made.begin(), made.end());
  // text() returns a reference, which would be copied without the move; `lines` is not used again.
  return std::move(lines.text());
}

// For "C:\bench\AppData" this tries "C:\bench" and then the whole path, parents first, since a
// folder can't be made inside one that is missing. An empty path makes nothing and returns Ok.
FsError CreateFolders(FileSystem& files, const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  // Each prefix that ends before a "\" is a folder on the way; the drive ("C:") is not made.
  for (std::size_t at = folder.find('\\'); ; at = folder.find('\\', at + 1)) {
    // When no "\" is left, `at` is npos and substr returns the whole path. That is why the loop is
    // left at its end: the last folder still has to be made.
    const std::string part = folder.substr(0, at);
    const bool is_drive = part.size() == 2 && part[1] == ':';
    if (!part.empty() && !is_drive) {
      const FsError error = files.CreateFolder(part);
      // A folder that is already there counts as success, so the same path can be laid out again.
      if (error != FsError::Ok && error != FsError::Exists) {
        FileAttributes attributes;
        // Some systems answer "access denied" for a folder that exists (a drive's root).
        if (files.GetAttributes(part, attributes) != FsError::Ok || !attributes.directory) {
          return error;
        }
      }
    }
    if (at == std::string::npos) break;
  }
  return FsError::Ok;
}

FsError GenerateHangar(FileSystem& files, const std::string& root_folder, int count,
                       std::vector<GeneratedAircraft>& aircraft, const HangarOptions& options) {
  // Earlier contents are dropped even if the call then fails. After an error the list holds the
  // aircraft finished before it, and their files stay on disk.
  aircraft.clear();
  std::string root = root_folder;
  while (!root.empty() && root.back() == '\\') root.pop_back();
  if (FsError error = CreateFolders(files, root); error != FsError::Ok) return error;
  // A negative count turned into size_t would ask for an enormous reserve, so it becomes 0; the
  // loop then runs zero times and only the root is made.
  aircraft.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int index = 0; index < count; ++index) {
    GeneratedAircraft plane;
    plane.folder = root + "\\" + GeneratedAircraftName(index);
    plane.config_path = plane.folder + "\\aircraft.cfg";
    const std::string config = GenerateAircraftConfig(index, options, &plane.titles);
    plane.config_bytes = config.size();
    // The order matters: "panel" lies inside the aircraft's folder, which must exist first.
    for (const std::string& folder : {plane.folder, plane.folder + "\\panel"}) {
      const FsError error = files.CreateFolder(folder);
      if (error != FsError::Ok && error != FsError::Exists) return error;
    }
    if (FsError error = files.WriteFile(plane.folder + "\\panel\\panel.cfg", kPanelCfg);
        error != FsError::Ok) {
      return error;
    }
    if (FsError error = files.WriteFile(plane.config_path, config); error != FsError::Ok) {
      return error;
    }
    // Added only after both files are written, so no entry stands for a half-made aircraft.
    aircraft.push_back(std::move(plane));
  }
  return FsError::Ok;
}

}  // namespace gv
