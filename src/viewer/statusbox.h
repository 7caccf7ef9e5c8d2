#pragma once
// The thin box along the bottom of the viewer: the cursor's time and every shown channel's value
// there.

#include <QWidget>
#include <cstdint>

#include "messung.h"

class TStatusBox : public QWidget {
  Q_OBJECT
 public:
  TStatusBox(const TMessung& m, const int32_t& mouseIndex, QWidget* parent);
 signals:
  void Geklickt();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override { emit Geklickt(); }

 private:
  const TMessung& m_;
  const int32_t& mouseIndex_;
};

