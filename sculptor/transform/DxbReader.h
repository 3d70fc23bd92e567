#pragma once
// The DXB reader of DXBIN: maps the file and makes the entities its records
// describe in the current space, through the host's entity-make function.
// Coordinates of the file are taken as UCS coordinates.
#include <sculptor/transform/DxbRecords.h>

#include <drawing/CmColor.h>
#include <drawing/GeVector3d.h>
#include <mfc/CString.h>
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

class CKvDxbReader : private DxbShapeSink {
 public:
  // Saves CLAYER, the current entity colour and the UCS's normal.
  CKvDxbReader();
  // Unmaps the file and gives the saved layer and colour back.
  ~CKvDxbReader() override;
  CKvDxbReader(const CKvDxbReader&) = delete;
  CKvDxbReader& operator=(const CKvDxbReader&) = delete;

  // Maps the file read-only and checks its size and header; false for a
  // missing, locked, unreadable, too short or wrongly headed file.
  bool open(const wchar_t* fileName);
  // Makes the entities of the records; true when the end-of-file record
  // was reached. What was made before a bad record stays.
  bool readRecords();
  // Where and why the last reading ended.
  DxbReadEnd end() const { return m_end; }
  std::size_t endOffset() const { return m_endOffset; }

 private:
  void close();

  void line(const DxbPoint& from, const DxbPoint& to) override;
  void point(const DxbPoint& at) override;
  void circle(const DxbPoint& centre, double radius) override;
  void arc(const DxbPoint& centre, double radius, double startAngle, double endAngle) override;
  void filledQuad(bool trace, const DxbPoint (&corners)[4]) override;
  void face(const DxbPoint (&corners)[4]) override;
  void polyline(int closureFlag, const std::vector<DxbVertex>& vertices, double constantWidth) override;
  void colour(int index) override;
  void layer(const std::string& name) override;

  void toWorld(const DxbPoint& ucs, double (&world)[3]) const;
  void toEntity(const DxbPoint& ucs, double (&ecs)[3]) const;

  const unsigned char* m_view = nullptr;
  HANDLE m_file = nullptr;
  HANDLE m_mapping = nullptr;
  DWORD m_fileSize = 0;
  CString m_savedLayer;
  OdCmColor m_savedColor;
  double m_normal[3] = {0.0, 0.0, 1.0};
  double m_ucsXAngle = 0.0;  // the UCS's X axis from the entity X axis, radians
  DxbReadEnd m_end = DxbReadEnd::kEndRecord;
  std::size_t m_endOffset = 0;
};

#pragma GCC visibility pop
