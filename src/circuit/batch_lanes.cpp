// The elimination of four systems at once on AVX2 registers of four lanes,
// one system a lane, built for AVX2 alone (without fused multiply-adds) and
// called where the processor has it. No lane ever branches: where the single
// elimination takes a branch on an element's value, both ways are computed
// and each lane keeps the one its own system takes, so that every lane keeps
// the results of the IEEE operations of its own system's elimination, no
// more and no fewer.
//
// Operation order, as in nodal_elimination (complex) for each pivot k = 1..10
// and each row i below it that k reaches, unless b = (i, k) is 0:
//   d = a_re a_re + a_im a_im with a = (k, k)
//   m = (-(a_re b_re + a_im b_im) / d, (a_im b_re - a_re b_im) / d)
//   (i, j) = ((i, j)_re + (m_re x_re - m_im x_im), (i, j)_im + (m_re x_im + m_im x_re))
//   for x = (k, j) at every column j that k reaches, and the right-hand side
//   where it can be non-zero;
// then for i = 11..1: x = ((c_re a_re + c_im a_im) / d, (c_im a_re - c_re a_im) / d)
//   with c the right-hand side and a = (i, i), and each row j above that
//   reaches i: c_j = (c_j_re - (x_re e_re - x_im e_im), c_j_im - (x_re e_im + x_im e_re))
//   with e = (j, i).
// The real elimination (DC) is real_nodal_elimination's, with its sign-of-zero
// terms: see there.
//
// The elements of row i below the diagonal, once eliminated, and those above
// it, once the back substitution has used them, are never read again: they
// are left as they are rather than zeroed.
#include "circuit/batch_lanes.h"

#if defined(__x86_64__)

#include "circuit/nodal_pattern.h"

namespace vg::batch_lanes {

namespace {

using namespace nodal_pattern;

// Four doubles, one system each; the operators work lane by lane, and a
// comparison gives a mask: a lane of all ones where it holds, else zeros.
using Lanes = double __attribute__((vector_size(kBatchLanes * sizeof(double))));
using Mask = decltype(Lanes{} < Lanes{});

// Lane by lane: a where the mask is set, b elsewhere.
[[gnu::always_inline]] inline Lanes select(Mask mask, Lanes a, Lanes b) {
  return (Lanes)(((Mask)a & mask) | ((Mask)b & ~mask));
}

// The lanes whose sign bit is set (std::signbit).
[[gnu::always_inline]] inline Mask sign_set(Lanes v) { return (Mask)v < 0; }

// A signed zero divided by d, as real_nodal_elimination takes it: the zero
// itself for d > 0, else the quotient.
[[gnu::always_inline]] inline Lanes zero_quotient(Lanes zero, Lanes d) {
  return select(d > 0, zero, zero / d);
}

// Column u of a step's update: the u-th node the pivot reaches, then the
// right-hand side.
[[gnu::always_inline]] inline int column_of(const NodeList& reach, int u) {
  return u < reach.count ? reach.node[u] : kRhs;
}

// Element (i, j) of system l is re[i][j][l] + i im[i][j][l]; only the
// elements of the fill pattern, the diagonal and the right-hand sides are
// loaded, the imaginary parts only for the complex elimination.
struct SystemLanes {
  Lanes re[matrix_rows][matrix_columns];
  Lanes im[matrix_rows][matrix_columns];
};

[[gnu::always_inline]] inline void load_element(SystemLanes& s, NodalSystem* const* systems, int i,
                                                int j, bool complex) {
  s.re[i][j] =
      Lanes{systems[0]->re(i, j), systems[1]->re(i, j), systems[2]->re(i, j), systems[3]->re(i, j)};
  if (complex) {
    s.im[i][j] = Lanes{systems[0]->im(i, j), systems[1]->im(i, j), systems[2]->im(i, j),
                       systems[3]->im(i, j)};
  }
}

[[gnu::always_inline]] inline void load(SystemLanes& s, NodalSystem* const* systems, bool complex) {
#pragma GCC unroll 16
  for (int k = 1; k <= kNodes; ++k) {
    load_element(s, systems, k, k, complex);
    load_element(s, systems, k, kRhs, complex);
#pragma GCC unroll 8
    for (int t = 0; t < kReach[k].count; ++t) {
      load_element(s, systems, k, kReach[k].node[t], complex);
      load_element(s, systems, kReach[k].node[t], k, complex);
    }
  }
}

[[gnu::always_inline]] inline void store_solutions(const SystemLanes& s,
                                                   NodalSystem* const* systems) {
  for (int l = 0; l < kBatchLanes; ++l) {
#pragma GCC unroll 16
    for (int i = 1; i <= kNodes; ++i) {
      systems[l]->re(i, 0) = s.re[i][0][l];
      systems[l]->im(i, 0) = s.im[i][0][l];
    }
  }
}

[[gnu::always_inline]] inline void complex_lanes(SystemLanes& s, int source) {
  auto& re = s.re;
  auto& im = s.im;
#pragma GCC unroll 16
  for (int k = 1; k < kNodes; ++k) {
    const NodeList& reach = kReach[k];
    // The columns of row k worked on: those it reaches, and the right-hand
    // side where it can be non-zero.
    const int columns = reach.count + (rhs_reaches(source, k) ? 1 : 0);
    const Lanes a_re = re[k][k], a_im = im[k][k];
    const Lanes d = a_re * a_re + a_im * a_im;
#pragma GCC unroll 8
    for (int t = 0; t < reach.count; ++t) {
      const int i = reach.node[t];
      const Lanes b_re = re[i][k], b_im = im[i][k];
      const Mask works = ~((b_re == 0) & (b_im == 0));
      const Lanes m_re = -(a_re * b_re + a_im * b_im) / d;
      const Lanes m_im = (a_im * b_re - a_re * b_im) / d;
#pragma GCC unroll 8
      for (int u = 0; u < columns; ++u) {
        const int j = column_of(reach, u);
        const Lanes x_re = re[k][j], x_im = im[k][j];
        re[i][j] = select(works, re[i][j] + (m_re * x_re - m_im * x_im), re[i][j]);
        im[i][j] = select(works, im[i][j] + (m_re * x_im + m_im * x_re), im[i][j]);
      }
    }
  }
#pragma GCC unroll 16
  for (int i = kNodes; i >= 1; --i) {
    const Lanes c_re = re[i][kRhs], c_im = im[i][kRhs];
    const Lanes a_re = re[i][i], a_im = im[i][i];
    const Lanes d = a_re * a_re + a_im * a_im;
    const Lanes x_re = (c_re * a_re + c_im * a_im) / d;
    const Lanes x_im = (c_im * a_re - c_re * a_im) / d;
    re[i][0] = x_re;
    im[i][0] = x_im;
    const NodeList& above = kAbove.column[i];
#pragma GCC unroll 8
    for (int t = 0; t < above.count; ++t) {
      const int j = above.node[t];
      const Lanes e_re = re[j][i], e_im = im[j][i];
      re[j][kRhs] = re[j][kRhs] - (x_re * e_re - x_im * e_im);
      im[j][kRhs] = im[j][kRhs] - (x_re * e_im + x_im * e_re);
    }
  }
}

[[gnu::always_inline]] inline void real_lanes(SystemLanes& s, int source) {
  auto& re = s.re;
  auto& im = s.im;
  const Lanes zero = {};
#pragma GCC unroll 16
  for (int k = 1; k < kNodes; ++k) {
    const NodeList& reach = kReach[k];
    const int columns = reach.count + (rhs_reaches(source, k) ? 1 : 0);
    const Lanes a = re[k][k];
    const Lanes d = a * a, minus_a = -a;
    // The multipliers -(a b + 0) / (a a), the + 0 only where a product of
    // the step is a zero, as in real_nodal_elimination.
    Lanes m[8];
    Mask zero_product = {};
#pragma GCC unroll 8
    for (int t = 0; t < reach.count; ++t) {
      m[t] = minus_a * re[reach.node[t]][k];
      zero_product |= m[t] == 0;
    }
#pragma GCC unroll 8
    for (int t = 0; t < reach.count; ++t) {
      m[t] = select(zero_product, -(a * re[reach.node[t]][k] + 0.0), m[t]) / d;
    }
#pragma GCC unroll 8
    for (int t = 0; t < reach.count; ++t) {
      const int i = reach.node[t];
      const Lanes b = re[i][k];
      const Mask works = ~(b == 0);
      // The product of two imaginary zeros that the complex step subtracts:
      // where it is -0, + 0 is added to each product.
      const Mask plus_zero = sign_set(zero_quotient(zero * b - a * zero, d));
#pragma GCC unroll 8
      for (int u = 0; u < columns; ++u) {
        const int j = column_of(reach, u);
        const Lanes p = m[t] * re[k][j];
        re[i][j] = select(works, re[i][j] + select(plus_zero, p + 0.0, p), re[i][j]);
      }
    }
  }
#pragma GCC unroll 16
  for (int i = kNodes; i >= 1; --i) {
    const Lanes a = re[i][i];
    const Lanes d = a * a;
    const Lanes c = re[i][kRhs];
    const Lanes product = c * a;
    const Lanes x = select(product == 0, product + 0.0, product) / d;
    const Lanes x_im = zero_quotient(zero * a - c * zero, d);
    re[i][0] = x;
    im[i][0] = x_im;
    const Mask plus_zero = sign_set(x_im);
    const NodeList& above = kAbove.column[i];
#pragma GCC unroll 8
    for (int t = 0; t < above.count; ++t) {
      const int j = above.node[t];
      const Lanes p = x * re[j][i];
      re[j][kRhs] = re[j][kRhs] - select(plus_zero, p + 0.0, p);
    }
  }
}

}  // namespace

[[gnu::target("avx2")]] void complex_lanes_avx2(NodalSystem* const (&systems)[kBatchLanes],
                                                int source) {
  SystemLanes s;
  load(s, systems, true);
  complex_lanes(s, source);
  store_solutions(s, systems);
}

[[gnu::target("avx2")]] void real_lanes_avx2(NodalSystem* const (&systems)[kBatchLanes],
                                             int source) {
  SystemLanes s;
  load(s, systems, false);
  real_lanes(s, source);
  store_solutions(s, systems);
}

}  // namespace vg::batch_lanes

#endif
