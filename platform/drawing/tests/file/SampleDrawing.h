#pragma once
// A drawing that holds every class of the database with fields away from
// their defaults: records of every table, a named and an anonymous block,
// every entity class in model space, paper space and a block, extended
// data, an extension dictionary with an xrecord of every value kind, a
// group, draw order, and header values changed.
#include <drawing/Db.h>

#include <string>
#include <vector>

void addSampleContent(OdDbDatabase* database);

// One entity as a reader lists it: "LINE 2A Walls".
struct ListedEntity {
  std::string type;
  std::string handle;
  std::string layer;
  bool operator<(const ListedEntity& other) const { return handle < other.handle; }
  bool operator==(const ListedEntity& other) const {
    return type == other.type && handle == other.handle && layer == other.layer;
  }
};

// Every entity of every block, as the database holds them.
std::vector<ListedEntity> listEntities(OdDbDatabase* database);
