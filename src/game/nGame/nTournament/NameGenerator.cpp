/*
 * Makes up two-part names from a fixed table grouped by country. The generators all end in Draw,
 * which takes both parts from a single entry; they differ in whether that entry is looked up by
 * Find or picked at random. Overloads without a stream pass in the engine's global one. The result
 * depends on nothing but the table, the arguments and the state of the stream, so the order and
 * number of draws are part of the behaviour.
 */
#include "game/nGame/nTournament/NameGenerator.h"

namespace Dravik::Utility {

namespace {

using Entry = NameGenerator::Entry;

// Entries and names are picked by index, so adding, removing or reordering them changes which
// names a given stream state produces. Each list must hold at least one name, since Draw indexes
// it without a check. A country's spelling has to match the one in COUNTRY_CODES exactly,
// including the "ü" in "Türkiye", or its device code finds nothing. India's 20 given and 20 family
// names make 20 * 20 = 400 pairs.
std::vector<Entry> BuildTable() {
    return {
        {"India",
         {"Aarav", "Vihaan", "Arjun", "Rohan", "Ishaan", "Kabir", "Aditya", "Rahul", "Vikram", "Sanjay",
          "Priya", "Ananya", "Diya",  "Kavya", "Meera",  "Pooja", "Neha",   "Riya",  "Sneha",  "Lakshmi"},
         {"Sharma", "Patel", "Singh", "Kumar",  "Gupta",  "Reddy",    "Iyer", "Nair", "Mehta",  "Joshi",
          "Rao",    "Desai", "Verma", "Chopra", "Kapoor", "Malhotra", "Bose", "Das",  "Pillai", "Menon"}},
        {"Brazil",
         {"Joao", "Pedro", "Lucas", "Gabriel", "Rafael",  "Mateus", "Gustavo",  "Felipe",  "Bruno",   "Thiago",
          "Ana",  "Maria", "Julia", "Beatriz", "Larissa", "Camila", "Fernanda", "Leticia", "Mariana", "Bianca"},
         {"Silva",    "Santos", "Oliveira", "Souza",  "Lima",  "Pereira", "Costa",   "Ferreira", "Almeida", "Ribeiro",
          "Carvalho", "Gomes",  "Martins",  "Araujo", "Rocha", "Barbosa", "Cardoso", "Teixeira", "Moreira", "Correia"}},
        {"Indonesia",
         {"Budi",  "Agus",   "Eko",   "Dewi", "Sri",     "Putri",   "Rizky", "Andi", "Bayu", "Dimas",
          "Fajar", "Hendra", "Indah", "Joko", "Kartika", "Lestari", "Maya",  "Nur",  "Rina", "Wulan"},
         {"Santoso", "Wijaya",   "Saputra", "Hidayat", "Pratama", "Kusuma",  "Setiawan",
          "Gunawan", "Nugroho",  "Halim",   "Susanto", "Wibowo",  "Siregar", "Nasution",
          "Lubis",   "Hasibuan", "Purnomo", "Utomo",   "Rahman",  "Harahap"}},
        {"Mexico",
         {"Jose",  "Luis",    "Carlos", "Jorge",   "Miguel", "Alejandro", "Diego", "Fernando", "Ricardo",  "Javier",
          "Sofia", "Valeria", "Ximena", "Daniela", "Regina", "Lucia",     "Paola", "Andrea",   "Fernanda", "Gabriela"},
         {"Hernandez", "Garcia",  "Martinez", "Lopez",  "Gonzalez",  "Rodriguez", "Perez",
          "Sanchez",   "Ramirez", "Cruz",     "Flores", "Gomez",     "Morales",   "Vazquez",
          "Reyes",     "Jimenez", "Torres",   "Diaz",   "Gutierrez", "Ruiz"}},
        {"Türkiye",
         {"Mehmet", "Mustafa", "Ahmet", "Ali",   "Emre",  "Burak", "Can",  "Kerem", "Murat", "Yusuf",
          "Elif",   "Zeynep",  "Ayse",  "Fatma", "Emine", "Merve", "Esra", "Selin", "Derya", "Ebru"},
         {"Yilmaz", "Kaya",  "Demir", "Sahin", "Celik", "Yildiz", "Yildirim", "Ozturk", "Aydin", "Ozdemir",
          "Arslan", "Dogan", "Kilic", "Aslan", "Cetin", "Kara",   "Koc",      "Kurt",   "Ozkan", "Simsek"}},
        {"US",
         {"James", "John",  "Robert", "Michael", "William", "David",   "Joseph", "Daniel",  "Matthew", "Tyler",
          "Mary",  "Emily", "Emma",   "Olivia",  "Ava",     "Madison", "Sarah",  "Jessica", "Ashley",  "Hannah"},
         {"Smith",  "Johnson", "Williams", "Brown", "Jones",  "Miller", "Davis", "Wilson", "Anderson", "Taylor",
          "Thomas", "Moore",   "Jackson",  "White", "Harris", "Clark",  "Lewis", "Walker", "Young",    "Allen"}},
        {"Egypt",
         {"Mohamed", "Ahmed", "Mahmoud", "Omar",  "Youssef", "Karim",  "Hassan", "Tarek", "Amr",  "Khaled",
          "Fatma",   "Nour",  "Mariam",  "Salma", "Yasmin",  "Habiba", "Aya",    "Mona",  "Dina", "Rana"},
         {"Hassan", "Ibrahim", "Mostafa", "Abdallah", "Said",  "Farouk", "Soliman", "Mansour", "Fathy", "Nasser",
          "Gamal",  "Shawky",  "Ragab",   "Hamdy",    "Saleh", "Fouad",  "Zaki",    "Helmy",   "Sabry", "Osman"}},
        {"Pakistan",
         {"Ali",    "Hamza",  "Usman", "Bilal", "Imran",   "Faisal", "Zain", "Saad", "Asad",   "Fahad",
          "Ayesha", "Fatima", "Sana",  "Hira",  "Mahnoor", "Zara",   "Amna", "Iqra", "Maryam", "Noor"},
         {"Khan", "Ahmed",  "Malik", "Hussain",  "Iqbal", "Butt",  "Qureshi", "Chaudhry", "Sheikh", "Shah",
          "Raza", "Abbasi", "Mirza", "Siddiqui", "Javed", "Aslam", "Rana",    "Baig",     "Akhtar", "Anwar"}},
        {"Philippines",
         {"Juan",  "Jose",  "Mark",     "John",    "Paolo",  "Miguel", "Carlo",    "Angelo", "Rafael", "Jomar",
          "Maria", "Angel", "Kristine", "Jasmine", "Nicole", "Joy",    "Princess", "Mae",    "Andrea", "Camille"},
         {"Dela Cruz", "Santos",   "Reyes",      "Garcia",   "Mendoza", "Bautista",  "Ramos",
          "Aquino",    "Castillo", "Villanueva", "Gonzales", "Flores",  "Tolentino", "Navarro",
          "Mercado",   "Pascual",  "Soriano",    "Dizon",    "Manalo",  "Salazar"}},
        {"Japan",
         {"Haruto", "Yuto",   "Sota", "Riku", "Ren", "Hinata", "Kaito", "Takumi", "Daiki", "Kenta",
          "Yui",    "Sakura", "Aoi",  "Hana", "Rin", "Yuna",   "Mio",   "Akari",  "Mei",   "Saki"},
         {"Sato",      "Suzuki",    "Takahashi", "Tanaka",  "Watanabe", "Ito",    "Yamamoto",
          "Nakamura",  "Kobayashi", "Kato",      "Yoshida", "Yamada",   "Sasaki", "Yamaguchi",
          "Matsumoto", "Inoue",     "Kimura",    "Hayashi", "Shimizu",  "Mori"}},
        {"Korea",
         {"Minjun",  "Seojun", "Doyun",  "Jiho",   "Hajun", "Jiwoo",  "Junseo", "Hyunwoo", "Taeyang", "Sungmin",
          "Seoyeon", "Jiwon",  "Minseo", "Hayoon", "Jiyoo", "Soyeon", "Yuna",   "Eunji",   "Subin",   "Dahyun"},
         {"Kim", "Lee", "Park", "Choi", "Jung", "Kang",  "Cho", "Yoon", "Jang", "Lim",
          "Han", "Oh",  "Seo",  "Shin", "Kwon", "Hwang", "Ahn", "Song", "Yoo",  "Hong"}},
    };
}

// The device keeps its country as a lower-case two-letter code.
constexpr std::pair<std::string_view, std::string_view> COUNTRY_CODES[] = {
    {"in", "India"}, {"br", "Brazil"},   {"id", "Indonesia"},   {"mx", "Mexico"}, {"tr", "Türkiye"}, {"us", "US"},
    {"eg", "Egypt"}, {"pk", "Pakistan"}, {"ph", "Philippines"}, {"jp", "Japan"},  {"kr", "Korea"}};

// The two draws stand in separate statements so that the given name is drawn first every time.
// Inside one `+` expression C++ would not fix their order, and the same stream state could give
// different names.
std::string Draw(const Entry& entry, engine::RandomStream& random) {
    // The upper bound is left out of the range, so a list of 20 gives indexes 0 to 19.
    const std::string& given = entry.givenNames[random.Range(0, static_cast<int>(entry.givenNames.size()))];
    const std::string& family = entry.familyNames[random.Range(0, static_cast<int>(entry.familyNames.size()))];
    // Do not split the result at a space to get the parts back, because a family name such as
    // "Dela Cruz" has a space of its own.
    return given + " " + family;
}

}  // namespace

const std::vector<Entry>& NameGenerator::Table() {
    // Built on the first call and kept until the program ends, so the entry pointers that Find
    // returns stay good. C++ also makes sure that the table is built once if several threads make
    // the first call together.
    static const std::vector<Entry> table = BuildTable();
    return table;
}

const Entry* NameGenerator::Find(std::string_view country) {
    if (country.empty()) return nullptr;
    // Turns a device code into the table's name for it: "kr" becomes "Korea". A value that is not
    // a code goes on unchanged, so "Korea" works as well. The compare is exact, which means "KR"
    // matches neither a code nor an entry and ends in nullptr.
    for (const auto& [code, name] : COUNTRY_CODES)
        if (country == code) {
            // The new view points at a string literal, so it stays valid after the loop.
            country = name;
            break;
        }
    for (const Entry& e : Table())
        if (e.country == country) return &e;
    return nullptr;
}

std::string NameGenerator::GenerateRandomName(std::string_view country, engine::RandomStream& random) {
    // An unknown country returns before any draw, leaving the stream as it was; a known one takes
    // two draws.
    const Entry* entry = Find(country);
    return entry ? Draw(*entry, random) : std::string();
}

std::string NameGenerator::GenerateRandomName(std::string_view country) {
    // The global stream is shared, so this call moves it on for other code that draws from it.
    // Pass a stream of your own when the names must be repeatable.
    return GenerateRandomName(country, engine::Random::Global());
}

std::string NameGenerator::GetRandomInDictionary(engine::RandomStream& random) {
    const auto& table = Table();
    // The country is picked by its index, so the length of its name lists does not affect its
    // chance. With the two draws inside Draw, a name takes three draws in all.
    return Draw(table[random.Range(0, static_cast<int>(table.size()))], random);
}

std::string NameGenerator::GetRandomInDictionary() {
    return GetRandomInDictionary(engine::Random::Global());
}

std::vector<std::string> NameGenerator::GenerateRandomName(int count, engine::RandomStream& random) {
    std::vector<std::string> names;
    // Five names take 15 draws, and asking for ten from the same starting state gives the same
    // five first. Nothing checks for repeats, so a name can occur twice. A count of zero or less
    // gives an empty list and leaves the stream untouched.
    for (int i = 0; i < count; ++i)
        names.push_back(GetRandomInDictionary(random));
    return names;
}

std::vector<std::string> NameGenerator::GenerateRandomName(int count) {
    // The whole batch comes from the global stream, three draws for each name.
    return GenerateRandomName(count, engine::Random::Global());
}

}  // namespace Dravik::Utility
